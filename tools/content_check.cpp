// Checks the authored records of a content folder: every record through the game's own loaders,
// then the references between them, then that every theme draws every sprite tag they use.
// Exit status 0 when sound, 1 with one line per problem.
#include "data/ContentCheck.h"
#include "platform/Resources.h"
#include "profile/ThemeTagCheck.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_content_check CONTENT_FOLDER\n";
        return 2;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::cerr << "orvane_content_check: " << argv[1] << " is not a folder\n";
        return 2;
    }
    engine::Resources::SetContentRoot(argv[1]);
    auto problems = Orvane::ContentCheck::RunOnContent();
    const auto themeProblems = Orvane::ThemeTagCheck::RunOnContent();
    problems.insert(problems.end(), themeProblems.begin(), themeProblems.end());
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) in " << argv[1] << "\n";
        return 1;
    }
    std::cout << "content ok: " << argv[1] << "\n";
    return 0;
}
