// Resident sizes from /proc/self/smaps, summed by the kind of mapping.
#include "platform/sdl/MemoryReport.h"

#include "platform/sdl/Renderer.h"

#include <fmt/format.h>

#include <fstream>
#include <string>

namespace engine::sdl {

namespace {

// Walks smaps once, keeping a pointer to the total that the current mapping belongs to. A header
// line moves the pointer, and the Rss line below it adds its kilobytes there. Where smaps cannot
// be opened the loop never runs, and these totals print as 0.0 beside the renderer's own figures.
double Mb(double kb) { return kb / 1024.0; }

}  // namespace

std::string ResidentReport(Renderer& renderer) {
    double heap = 0, program = 0, libraries = 0, shared = 0, other = 0;
    double* part = &other;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::string self;
    {
        std::ifstream exe("/proc/self/cmdline");
        // Arguments in cmdline end with a zero byte, so this reads just the first, the program as
        // it was started.
        std::getline(exe, self, '\0');
    }
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const auto base = self.substr(self.find_last_of('/') + 1);
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        // A mapping's first line: "start-end perms offset dev inode   [path]".
        const bool header = line.find('-') < line.find(' ') && line.find(':') > line.find(' ');
        // In "7f00-7f20 r-xp 0000 08:01" the dash precedes the first space and the colon follows
        // it; "Rss: 12 kB" has no dash, so it is a field.
        if (header) {
            const auto slash = line.find('/');
            const auto bracket = line.find('[');
            const std::string path = slash != std::string::npos ? line.substr(slash) : "";
            if (path.empty()) {
                part = bracket != std::string::npos && line.compare(bracket, 6, "[heap]") != 0
                           ? &other  // stack, vdso
                           : &heap;  // [heap] and anonymous maps (large allocations)
            } else if (path.rfind("/SYSV", 0) == 0 || path.rfind("/dev/shm", 0) == 0 ||
                       path.find("(deleted)") != std::string::npos) {
                // Tested before the name checks, so a deleted mapping counts here even if its path
                // contains ".so".
                part = &shared;
            } else if (!base.empty() && path.size() >= base.size() &&
                       path.compare(path.size() - base.size(), base.size(), base) == 0) {
                // Matches by the end of the path: "/opt/game" ends with "game".
                part = &program;
            } else if (path.find(".so") != std::string::npos) {
                part = &libraries;
            } else {
                part = &other;
            }
        } else if (line.rfind("Rss:", 0) == 0) {
            *part += std::stod(line.substr(4));
        }
    }
    const double total = heap + program + libraries + shared + other;
    // Smaps figures are kilobytes, but the cache sizes are bytes, hence 1048576: 3145728 bytes
    // print as 3.0. The caches are not added to the total, as the heap already holds them.
    return fmt::format(
        "memory: resident {:.1f} MB: heap {:.1f} (sprite textures {:.1f} in {}, texts {:.1f} in "
        "{}, scaled copies {:.1f} in {}), program {:.1f}, libraries {:.1f}, shared with the "
        "display {:.1f}, other {:.1f}",
        Mb(total), Mb(heap), renderer.textures().bytes() / 1048576.0, renderer.textures().size(),
        renderer.texts().bytes() / 1048576.0, renderer.texts().size(),
        renderer.scaledBytes() / 1048576.0, renderer.scaledCopies(), Mb(program), Mb(libraries),
        Mb(shared), Mb(other));
}

}  // namespace engine::sdl
