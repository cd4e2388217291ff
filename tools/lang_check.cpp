// Checks the language files of a folder against its English file: well-formed XML, every string
// with a name and a text, no tag twice, every English tag present with the same placeholders,
// and every file the language catalogue names present. Exit status 0 when sound, 1 otherwise.
#include "platform/Resources.h"
#include "profile/LanguageFile.h"
#include "profile/LocalizationSettings.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Orvane::Localization;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_lang_check LANG_FOLDER   (e.g. content/lang)\n";
        return 2;
    }
    const fs::path folder = argv[1];
    if (!fs::is_directory(folder)) {
        std::cerr << "orvane_lang_check: " << folder.string() << " is not a folder\n";
        return 2;
    }
    // Files are read through the content root (the folder above lang/) so that messages name
    // them as the game does: "lang/French.xml:12: ...".
    fs::path absolute = fs::absolute(folder).lexically_normal();
    if (absolute.filename().empty()) absolute = absolute.parent_path();  // "content/lang/"
    const fs::path root = absolute.parent_path();
    const std::string langDir = absolute.filename().string();
    engine::Resources::SetContentRoot(root.string());

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());

    std::vector<std::string> problems;
    const std::string referencePath = langDir + "/English.xml";
    const LanguageFile reference = LoadLanguageFile(referencePath);
    if (!reference.parsed || !reference.problems.empty()) {
        problems.insert(problems.end(), reference.problems.begin(), reference.problems.end());
        if (!reference.parsed) problems.push_back(referencePath + ": the English file is needed");
    }
    for (const std::string& name : names) {
        if (name == "English.xml") continue;
        const LanguageFile file = LoadLanguageFile(langDir + "/" + name);
        for (auto& p : CompareLanguageFiles(reference, file)) problems.push_back(std::move(p));
    }

    // The catalogue, when the content folder has one: every usable language needs its file.
    if (engine::Resources::Exists("settings/LocalizationSettings.json")) {
        LocalizationSettingsResult catalogue = LoadLocalizationSettings();
        if (!catalogue.loaded) {
            problems.push_back(catalogue.error);
        } else {
            int usable = 0;
            for (const LocalizedLanguage& l : catalogue.value.localizedLanguages) {
                if (!l.isLanguageEnabled) continue;
                ++usable;
                if (l.languageCode.empty())
                    problems.push_back("settings/LocalizationSettings.json: language \"" +
                                       l.languageName + "\" has no languageCode");
                if (!engine::Resources::Exists(l.localizedTextFile))
                    problems.push_back("settings/LocalizationSettings.json: language \"" +
                                       l.languageName + "\": file \"" + l.localizedTextFile +
                                       "\" is missing");
            }
            if (catalogue.value.defaultLangauge < 0 || catalogue.value.defaultLangauge >= usable)
                problems.push_back("settings/LocalizationSettings.json: defaultLangauge " +
                                   std::to_string(catalogue.value.defaultLangauge) +
                                   " is not one of the " + std::to_string(usable) +
                                   " enabled languages");
        }
    }

    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) in " << folder.string() << "\n";
        return 1;
    }
    std::cout << "languages ok: " << names.size() << " files, " << reference.entries.size()
              << " tags\n";
    return 0;
}
