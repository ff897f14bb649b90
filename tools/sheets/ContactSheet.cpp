/*
 * Builds a chapter's sheet as one image held for the object's whole life. The constructor sizes
 * it, then paints a blank cell and a number for each level, so a sheet is complete before any
 * picture arrives. Place later covers single cells with reduced pictures and leaves the number
 * strips alone. Constructor, Place and DrawNumber all take their positions from CellOrigin, which
 * keeps pictures and numbers aligned.
 */
#include "tools/sheets/ContactSheet.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/art/Painter.h"

namespace kelvadi {

using engine::Color;
using engine::Image;
using engine::Painter;
using engine::PixelPoint;

namespace {

const Color kPaper = Color::Hex(0x141826);
const Color kBlankCell = Color::Hex(0x232A40);
const Color kInk = Color::Hex(0xE8ECF5);

// The segments of a seven-segment digit, a..g, as ends in a unit box
// (0..1 across, 0..2 down).
struct Segment {
    PixelPoint a, b;
};
constexpr std::array<Segment, 7> kSegments{{
    {{0, 0}, {1, 0}},  // a: top
    {{1, 0}, {1, 1}},  // b: upper right
    {{1, 1}, {1, 2}},  // c: lower right
    {{0, 2}, {1, 2}},  // d: bottom
    {{0, 1}, {0, 2}},  // e: lower left
    {{0, 0}, {0, 1}},  // f: upper left
    {{0, 1}, {1, 1}},  // g: middle
}};
// Which segments each digit lights, bit 0 = a.
constexpr std::array<int, 10> kDigits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

ContactSheet::ContactSheet(int cells, int firstNumber, Layout layout)
    : m_cells(std::max(cells, 0)), m_first(firstNumber), m_layout(layout) {
    const int columns = std::max(m_layout.columns, 1);
    // Rounds up so that a part-filled last row gets its space: 34 cells in 12 columns give (34 +
    // 11) / 12 = 3 rows. No cells give no rows, and the sheet is then one gap high.
    const int rows = (m_cells + columns - 1) / columns;
    const int width = m_layout.gap + columns * (m_layout.cellWidth + m_layout.gap);
    const int height =
        m_layout.gap + rows * (m_layout.cellHeight + m_layout.labelHeight + m_layout.gap);
    // The image must exist before the loop below, which paints straight into it.
    m_image = Image(width, std::max(height, m_layout.gap), kPaper.ToBytes());
    for (int i = 0; i < m_cells; ++i) {
        const PixelPoint origin = CellOrigin(m_first + i);
        Painter(m_image).FillRoundedBox(
            origin + PixelPoint{m_layout.cellWidth / 2.0f, m_layout.cellHeight / 2.0f},
            {m_layout.cellWidth / 2.0f, m_layout.cellHeight / 2.0f}, 0.0f, kBlankCell);
        DrawNumber(m_first + i);
    }
}

PixelPoint ContactSheet::CellOrigin(int number) const {
    // On a sheet that starts at 35 with the default layout, number 48 has index 13, so column 1
    // and row 1: x = 6 + 114 = 120, y = 6 + 224 = 230. The number is not checked here; Place does
    // that before it calls.
    const int index = number - m_first;
    const int columns = std::max(m_layout.columns, 1);
    const int column = index % columns, row = index / columns;
    return {static_cast<float>(m_layout.gap + column * (m_layout.cellWidth + m_layout.gap)),
            static_cast<float>(m_layout.gap +
                               row * (m_layout.cellHeight + m_layout.labelHeight + m_layout.gap))};
}

void ContactSheet::Place(int number, const Image& picture) {
    if (number < m_first || number >= m_first + m_cells || picture.IsEmpty()) return;
    // Width and height are scaled separately, so a picture of other proportions is stretched to
    // fill the cell.
    const Image reduced = Reduce(picture, m_layout.cellWidth, m_layout.cellHeight);
    const PixelPoint origin = CellOrigin(number);
    m_image.DrawImageOver(reduced, static_cast<int>(origin.x), static_cast<int>(origin.y));
}

Image ContactSheet::Reduce(const Image& picture, int width, int height) {
    Image out(width, height);
    if (picture.IsEmpty() || width <= 0 || height <= 0) return out;
    // Source pixels per output pixel. At 540 to 108 this is 5, and output column 1 averages source
    // columns 5 to 9.
    const double sx = static_cast<double>(picture.Width()) / width;
    const double sy = static_cast<double>(picture.Height()) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // At least one source row is taken even when enlarging, where both ends can fall on the
        // same row; source pixels then repeat.
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        uint8_t* row = out.Row(y);
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            std::array<unsigned, 4> sum{};
            for (int v = y0; v < std::min(y1, picture.Height()); ++v) {
                const uint8_t* src = picture.Row(v);
                for (int u = x0; u < std::min(x1, picture.Width()); ++u) {
                    for (int k = 0; k < 4; ++k) sum[k] += src[u * 4 + k];
                }
            }
            // The same clamped box as the loops above, so the divisor equals the number of pixels
            // summed.
            const unsigned count = static_cast<unsigned>((std::min(y1, picture.Height()) - y0) *
                                                         (std::min(x1, picture.Width()) - x0));
            for (int k = 0; k < 4; ++k)
                row[x * 4 + k] = static_cast<uint8_t>((sum[k] + count / 2) / std::max(count, 1u));
        }
    }
    // Adding half the count rounds to nearest: a sum of 1013 over 25 pixels gives 1025 / 25 = 41,
    // where plain division would give 40.
    return out;
}

void ContactSheet::DrawNumber(int number) {
    const std::string digits = std::to_string(number);
    const float height = m_layout.labelHeight * 0.62f;
    const float width = height * 0.5f;
    const float stroke = std::max(1.5f, height * 0.14f);
    const float advance = width + stroke * 2.5f;
    const PixelPoint cell = CellOrigin(number);
    // The gap after the last digit is taken off, or the number would sit left of centre. With a 26
    // pixel strip "12" is about 21.8 wide and starts about 43.1 into a 108 pixel cell.
    const float total = advance * static_cast<float>(digits.size()) - stroke * 2.5f;
    PixelPoint at{cell.x + (m_layout.cellWidth - total) / 2.0f,
                  cell.y + m_layout.cellHeight + (m_layout.labelHeight - height) / 2.0f};
    Painter p(m_image);
    for (const char c : digits) {
        // 7 has the mask 0x07, so bits 0, 1 and 2 light the top and both right-hand segments.
        const int lit = kDigits[static_cast<size_t>(c - '0')];
        for (size_t s = 0; s < kSegments.size(); ++s) {
            if (!(lit & (1 << s))) continue;
            const auto place = [&](PixelPoint q) {
                return at + PixelPoint{q.x * width, q.y * height / 2.0f};
            };
            p.DrawLine(place(kSegments[s].a), place(kSegments[s].b), stroke, kInk);
        }
        at.x += advance;
    }
}

}  // namespace kelvadi
