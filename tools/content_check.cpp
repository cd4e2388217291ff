// Checks the authored records of a content folder: every record through the game's own loaders,
// then the references between them. Exit status 0 when sound, 1 with one line per problem.
#include "data/ContentCheck.h"
#include "platform/Resources.h"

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
    const auto problems = Orvane::ContentCheck::RunOnContent();
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) in " << argv[1] << "\n";
        return 1;
    }
    std::cout << "content ok: " << argv[1] << "\n";
    return 0;
}
