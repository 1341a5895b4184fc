/*
 * Forwards a navigation request to whoever is listening at that moment.
 */
#include "screens/UIEventRelay.h"

void UIEventRelay::RelayAction(UIEventActionEnums actionEnum) {
    if (UIEvent.HasSubscribers()) UIEvent.Raise(actionEnum);
}
