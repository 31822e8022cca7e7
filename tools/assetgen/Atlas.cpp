/*
 * Packs pictures into one texture and describes the result as XML. packAtlas sorts the pictures by
 * height, lets shelfPack lay them out at several power-of-two widths, keeps the layout with the
 * smallest area and copies the pictures in with blit. The frames it records are what atlasPlist
 * later writes out, with names passed through xmlEscape.
 */
#include "Atlas.hpp"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace assetgen {

namespace {

// `index` points into both `pictures` and `names`; x and y are the picture's own corner, without
// padding.
struct Placement {
    size_t index;
    int x, y;
};

// Shelf packing in order of decreasing height; returns the used height or -1 if too tall.
int shelfPack(const std::vector<const Image*>& pictures, const std::vector<size_t>& order, int width, int padding,
              int maxSide, std::vector<Placement>& out) {
    out.clear();
    int x = padding, y = padding, shelfH = 0;
    for (size_t index : order) {
        const Image& p = *pictures[index];
        if (p.width + 2 * padding > width) {
            return -1;
        }
        // Starts a new shelf when the picture and its right padding do not fit. With width 64 and
        // padding 2, a second picture 30 wide would need 34 + 30 + 2 = 66, so it moves down.
        if (x + p.width + padding > width) {
            x = padding;
            y += shelfH + padding;
            shelfH = 0;
        }
        out.push_back({index, x, y});
        x += p.width + padding;
        shelfH = std::max(shelfH, p.height);
        if (y + shelfH + padding > maxSide) {
            return -1;
        }
    }
    // Counts the bottom padding too; with no pictures the result is twice the padding.
    return y + shelfH + padding;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

// Coordinates outside the picture are clamped to its nearest edge pixel. For width 4 and extrude
// 1, x runs from -1 to 4 and reads columns 0, 0, 1, 2, 3, 3. The padding must be at least
// `extrude`, or the writes leave the area kept for this picture.
void blit(Image& dst, const Image& src, int x0, int y0, int extrude) {
    for (int y = -extrude; y < src.height + extrude; ++y) {
        const int sy = std::clamp(y, 0, src.height - 1);
        for (int x = -extrude; x < src.width + extrude; ++x) {
            const int sx = std::clamp(x, 0, src.width - 1);
            dst.at(x0 + x, y0 + y) = src.at(sx, sy);
        }
    }
}

} // namespace

bool packAtlas(const std::vector<std::string>& names, const std::vector<const Image*>& pictures, int padding,
               int maxSide, Atlas& out) {
    // Sorts indices, not pictures, so names still match. The stable sort keeps pictures of equal
    // size in input order.
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pictures[a]->height != pictures[b]->height ? pictures[a]->height > pictures[b]->height
                                                          : pictures[a]->width > pictures[b]->width;
    });
    long long area = 0;
    int widest = 1;
    for (const Image* p : pictures) {
        area += static_cast<long long>(p->width + padding) * (p->height + padding);
        widest = std::max(widest, p->width + 2 * padding);
    }
    // Try each power-of-two width and keep the packing with the smallest texture area.
    std::vector<Placement> best, trial;
    long long bestArea = -1;
    int bestW = 0, bestH = 0;
    for (int width = nextPowerOfTwo(widest); width <= maxSide; width *= 2) {
        const int used = shelfPack(pictures, order, width, padding, maxSide, trial);
        if (used < 0) {
            continue;
        }
        const int height = nextPowerOfTwo(used);
        const long long a = static_cast<long long>(width) * height;
        // The smallest area wins; between equal areas, the squarer texture.
        const bool squarer = bestArea == a && std::max(width, height) < std::max(bestW, bestH);
        // Rounding up can pass the limit: with maxSide 1000, a used height of 600 becomes 1024 and
        // is refused.
        if (height <= maxSide && (bestArea < 0 || a < bestArea || squarer)) {
            bestArea = a;
            best = trial;
            bestW = width;
            bestH = height;
        }
        // Stops once a square of this width has four times the padded area. A width that failed to
        // pack skips this test, so the search goes on.
        if (static_cast<long long>(width) * width >= area * 4) {
            break;
        }
    }
    if (bestArea < 0) {
        // `out` is still untouched here.
        return false;
    }
    out.texture = Image(bestW, bestH);
    out.frames.clear();
    // Padding 2 gives each neighbour one pixel of the gap; padding 0 or 1 leaves no room for both,
    // so nothing is copied outwards.
    const int extrude = std::min(1, padding / 2);
    for (const Placement& pl : best) {
        const Image& p = *pictures[pl.index];
        blit(out.texture, p, pl.x, pl.y, extrude);
        out.frames.push_back({names[pl.index], pl.x, pl.y, p.width, p.height});
    }
    std::sort(out.frames.begin(), out.frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    return true;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    // Reads only the input, so the & of an added entity is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string atlasPlist(const Atlas& atlas, const std::string& textureFile) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n"
      << "\t<key>texture</key>\n\t<string>" << xmlEscape(textureFile) << "</string>\n"
      << "\t<key>size</key>\n\t<array>\n\t\t<integer>" << atlas.texture.width << "</integer>\n\t\t<integer>"
      << atlas.texture.height << "</integer>\n\t</array>\n"
      << "\t<key>frames</key>\n\t<dict>\n";
    for (const AtlasFrame& f : atlas.frames) {
        s << "\t\t<key>" << xmlEscape(f.name) << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>x</key><integer>" << f.x << "</integer>\n"
          << "\t\t\t<key>y</key><integer>" << f.y << "</integer>\n"
          << "\t\t\t<key>w</key><integer>" << f.w << "</integer>\n"
          << "\t\t\t<key>h</key><integer>" << f.h << "</integer>\n"
          << "\t\t</dict>\n";
    }
    s << "\t</dict>\n</dict>\n</plist>\n";
    return s.str();
}

} // namespace assetgen
