#pragma once
// The last-saved date of a save slot as its card shows it: "New" for a slot never saved, else the
// day, the month's short name, the year and the time, in the order and words of the player's
// language ("3 Jan 2027, 22:10", "3. Jan. 2027, 22:10"). The words and the order come from the
// save-slot layout's table (keys "New", "month1" to "month12" and "dateFormat" with the fields
// {day} {month} {year} {hour} {minute}); English without one.
#include <cstdint>
#include <string>

class LayoutController;

std::string SlotDateText(std::int64_t ticks, const LayoutController* texts);
