/*
 * Builds the date text by taking a pattern with named fields and replacing the fields one after
 * another. Pattern and month name come from the layout's table where it has them and from the
 * English defaults otherwise.
 */
#include "screens/SlotDateText.h"

#include <array>

#include "platform/base/DateTime.h"
#include "platform/ui/LayoutController.h"

namespace {
constexpr std::array<const char*, 12> EnglishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An empty answer from Localize counts as no translation, so the English word is used.
std::string Word(const LayoutController* texts, const std::string& key, const char* english) {
    if (texts)
        if (const std::string& word = texts->Localize(key); !word.empty()) return word;
    return english;
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The search resumes behind the inserted value, so a value that contains the field's own name
// cannot make the loop run forever.
void Replace(std::string& text, const std::string& field, const std::string& value) {
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}
} // namespace

std::string SlotDateText(std::int64_t ticks, const LayoutController* texts) {
    static const std::string New = "New";
    if (ticks <= 0) return texts ? texts->Translate(New) : New;
    const DateTime date{ticks};
    const int month = date.Month();
    std::string text = Word(texts, "dateFormat", "{day} {month} {year}, {hour}:{minute}");
    Replace(text, "{day}", std::to_string(date.Day()));
    // Months count from 1 and the array from 0: month 3 asks for "month3" and falls back to
    // EnglishMonths[2], "Mar".
    Replace(text, "{month}",
            Word(texts, "month" + std::to_string(month), EnglishMonths[std::size_t(month - 1)]));
    Replace(text, "{year}", std::to_string(date.Year()));
    // Hour and minute are padded, 7 becoming "07"; the day is not.
    Replace(text, "{hour}", TwoDigits(date.Hour()));
    Replace(text, "{minute}", TwoDigits(date.Minute()));
    return text;
}
