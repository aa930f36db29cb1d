/*
 * Finds a text by id in one of three language tables and wraps it in an engine string:
 * localizedText picks a language function from the stored setting, and those functions share
 * textFrom.
 */
#include "Classes/text/LocalizedText.h"

#include <string>

#include "Classes/text/TextTable.h"
#include "engine/services/UserDefault.h"

namespace {

engine::String* textFrom(const localized::TextTable& table, int id) {
    const char* text = table.find(id);
    // The table gives null for an id it lacks, so create always gets a real pointer.
    return engine::String::create(text ? text : "");
}

}  // namespace

engine::String* localizedText(int id) {
    const std::string language = engine::UserDefault::sharedUserDefault()->getStringForKey("userLanguage");
    switch (engine::parseInt(language)) {
        case 1:
            return localizedTextArabic(id);
        case 2:
            return localizedTextJapanese(id);
        default:
            return localizedTextEnglish(id);
    }
}

engine::String* localizedTextEnglish(int id) { return textFrom(localized::englishTexts(), id); }

engine::String* localizedTextArabic(int id) { return textFrom(localized::arabicTexts(), id); }

engine::String* localizedTextJapanese(int id) { return textFrom(localized::japaneseTexts(), id); }
