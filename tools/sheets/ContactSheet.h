#pragma once
// One chapter's contact sheet: the opening picture of each of its levels,
// reduced, in a grid of numbered cells read left to right, top to bottom. A
// level without a picture keeps a blank cell with its number, so a gap in
// the levels shows where it is.
#include "platform/art/Image.h"
#include "platform/art/PixelGeometry.h"

namespace kelvadi {

class ContactSheet {
  public:
    struct Layout {
        int columns = 12;
        int cellWidth = 108;  // a fifth of the 540 x 960 picture
        int cellHeight = 192;
        int labelHeight = 26;  // the number's strip under each picture
        int gap = 6;
    };

    // A sheet of `cells` cells, the first numbered `firstNumber`.
    ContactSheet(int cells, int firstNumber, Layout layout);

    // Reduces `picture` (any size; box-filtered to the cell) into the cell of
    // level `number`; a number outside the sheet is ignored.
    void Place(int number, const engine::Image& picture);

    const engine::Image& image() const { return m_image; }
    // The top-left pixel of level `number`'s picture on the sheet.
    engine::PixelPoint CellOrigin(int number) const;

    // `picture` box-filtered down (or up) to width x height.
    static engine::Image Reduce(const engine::Image& picture, int width, int height);

  private:
    void DrawNumber(int number);

    int m_cells;
    int m_first;
    Layout m_layout;
    engine::Image m_image;
};

}  // namespace kelvadi
