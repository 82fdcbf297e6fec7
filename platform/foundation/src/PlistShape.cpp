#include "PlistShape.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace foundation::plistshape {
namespace {

constexpr std::size_t binaryHeaderSize = 8; // "bplist00"
constexpr std::size_t trailerSize = 32;

// A big-endian unsigned integer of `width` bytes (1…8) at `at`; false when it does not lie in `bytes`.
bool readUnsigned(std::string_view bytes, std::uint64_t at, unsigned width, std::uint64_t& out) {
    if (width < 1 || width > 8 || at > bytes.size() || bytes.size() - at < width) return false;
    out = 0;
    for (unsigned i = 0; i < width; ++i) out = (out << 8) | static_cast<unsigned char>(bytes[at + i]);
    return true;
}

class BinaryWalk {
public:
    explicit BinaryWalk(std::string_view bytes) : bytes_(bytes) {}

    bool run() {
        std::uint64_t root = 0, offsetSize = 0, refSize = 0;
        std::size_t t = bytes_.size() - trailerSize;
        if (!readUnsigned(bytes_, t + 6, 1, offsetSize) || !readUnsigned(bytes_, t + 7, 1, refSize) ||
            !readUnsigned(bytes_, t + 8, 8, objects_) || !readUnsigned(bytes_, t + 16, 8, root) ||
            !readUnsigned(bytes_, t + 24, 8, table_))
            return false;
        if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || root >= objects_) return false;
        offsetSize_ = static_cast<unsigned>(offsetSize);
        refSize_ = static_cast<unsigned>(refSize);
        // The offset table lies inside the data.
        if (table_ > t || objects_ > (t - table_) / offsetSize_) return false;
        budget_ = bytes_.size();
        return walk(root);
    }

private:
    struct Container {
        std::uint64_t refs = 0;     // where its references begin
        std::uint64_t children = 0; // how many references (a dictionary's keys and values)
    };
    struct Frame {
        std::uint64_t index;
        Container container;
        std::uint64_t next = 0;   // the next child to look at
        std::size_t depth = 0;    // the deepest child so far, in levels
        std::uint64_t nodes = 1;  // this object and the expanded children so far
    };
    struct Done {
        bool onPath = true;
        std::size_t depth = 0;
        std::uint64_t nodes = 0;
    };

    // False when the object cannot be read; `isContainer` tells arrays, sets and dictionaries apart.
    bool object(std::uint64_t index, bool& isContainer, Container& c) const {
        std::uint64_t offset = 0;
        if (index >= objects_ || !readUnsigned(bytes_, table_ + index * offsetSize_, offsetSize_, offset) ||
            offset >= bytes_.size())
            return false;
        auto marker = static_cast<unsigned char>(bytes_[offset]);
        unsigned type = marker >> 4;
        isContainer = type == 0xA || type == 0xC || type == 0xD;
        if (!isContainer) return true;
        std::uint64_t count = marker & 0x0F;
        std::uint64_t refs = offset + 1;
        if (count == 0x0F) {
            std::uint64_t intMarker = 0;
            if (!readUnsigned(bytes_, offset + 1, 1, intMarker) || (intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
                return false;
            unsigned width = 1u << (intMarker & 0x0F);
            if (!readUnsigned(bytes_, offset + 2, width, count)) return false;
            refs = offset + 2 + width;
        }
        std::uint64_t children = count, span = 0, end = 0;
        if (type == 0xD && __builtin_mul_overflow(count, 2, &children)) return false;
        if (__builtin_mul_overflow(children, refSize_, &span) || __builtin_add_overflow(refs, span, &end) ||
            end > bytes_.size())
            return false;
        c = Container{refs, children};
        return true;
    }

    // Depth-first over the containers, with each one's depth and expanded size remembered, so that shared
    // objects are looked at once.
    bool walk(std::uint64_t root) {
        bool isContainer = false;
        Container c;
        if (!object(root, isContainer, c)) return false;
        if (!isContainer) return true;
        std::vector<Frame> path{Frame{root, c}};
        done_[root] = Done{};
        while (!path.empty()) {
            Frame& f = path.back();
            if (f.next == f.container.children) {
                Done result{false, f.depth + 1, f.nodes};
                done_[f.index] = result;
                path.pop_back();
                if (path.empty()) return true;
                if (!add(path.back(), result.depth, result.nodes)) return false;
                continue;
            }
            std::uint64_t child = 0;
            if (!readUnsigned(bytes_, f.container.refs + f.next * refSize_, refSize_, child)) return false;
            ++f.next;
            if (!object(child, isContainer, c)) return false;
            if (!isContainer) {
                if (!add(f, 1, 1)) return false;
                continue;
            }
            auto it = done_.find(child);
            if (it != done_.end()) {
                if (it->second.onPath) return false; // a cycle, which the reader refuses too
                if (!add(f, it->second.depth, it->second.nodes)) return false;
                continue;
            }
            if (path.size() + 1 > maxNesting) return false;
            done_[child] = Done{};
            path.push_back(Frame{child, c});
        }
        return true;
    }

    bool add(Frame& f, std::size_t childDepth, std::uint64_t childNodes) const {
        if (childDepth > f.depth) f.depth = childDepth;
        if (f.depth + 1 > maxNesting) return false;
        if (__builtin_add_overflow(f.nodes, childNodes, &f.nodes)) return false;
        return f.nodes <= budget_;
    }

    std::string_view bytes_;
    std::uint64_t objects_ = 0;
    std::uint64_t table_ = 0;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    std::uint64_t budget_ = 0;
    std::unordered_map<std::uint64_t, Done> done_;
};

// Element nesting of an XML list, with its markup read as the reader reads it: declarations,
// comments, CDATA and the document type hold no elements. What cannot be scanned to its end is left
// for the reader to refuse.
bool xmlWithinLimits(std::string_view x) {
    std::size_t depth = 0;
    std::size_t at = 0;
    auto skipPast = [&](std::string_view marker) {
        std::size_t end = x.find(marker, at);
        at = end == std::string_view::npos ? x.size() : end + marker.size();
    };
    while ((at = x.find('<', at)) != std::string_view::npos) {
        std::string_view rest = x.substr(at);
        if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!--")) {
            at += 4;
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<!")) {
            std::size_t stop = x.find_first_of("[>", at);
            if (stop != std::string_view::npos && x[stop] == '[') {
                at = stop;
                skipPast("]>");
            } else {
                skipPast(">");
            }
        } else if (rest.starts_with("</")) {
            if (depth > 0) --depth;
            skipPast(">");
        } else {
            std::size_t close = x.find('>', at);
            if (close == std::string_view::npos) break;
            if (x[close - 1] != '/' && ++depth > maxNesting) return false;
            at = close + 1;
        }
    }
    return true;
}

} // namespace

bool withinLimits(std::string_view bytes, bool binary) {
    if (!binary) return xmlWithinLimits(bytes);
    if (bytes.size() < binaryHeaderSize + trailerSize) return false;
    return BinaryWalk(bytes).run();
}

} // namespace foundation::plistshape
