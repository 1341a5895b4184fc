/*
 * Ties the text names of the clock's two enumerations to their values, then registers the clock
 * component itself.
 */
#include "time/TimeTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "time/TimeCycle.h"

void RegisterTimeTypes(TypeRegistry& types) {
    types.Enum<TimeState>("TimeState", {{"DISABLED", TimeState::DISABLED}, {"RUNNING", TimeState::RUNNING}});
    types.Enum<TimeOfDays>("TimeOfDays", {{"DAY", TimeOfDays::DAY}, {"NIGHT", TimeOfDays::NIGHT}});
    types.Component<TimeCycle>("TimeCycle");
}
