/*
 * Draws an in-memory picture as a grid of coloured vertices, with the pixel colours multiplied by
 * the graphic's tint. DrawOnCanvas rebuilds the whole mesh on each call, so its cost grows with
 * the pixel count.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>
#include <vector>

#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::Describe(TypeBuilder<RawImage>& type) { type.Name("RawImage").Base<Graphic>(); }

void RawImage::DrawOnCanvas(CanvasDrawContext& context) {
    const RectTransform* rect = rectTransform();
    if (!rect || !texture_ || texture_->empty()) return;
    const PixelImage& picture = *texture_;
    const Rect box = rect->rect();
    const Color tint = drawColor();
    // One vertex at each pixel's centre, and the outermost ones pushed out to the rectangle's edges, so that the
    // picture fills it; a picture one pixel wide or high repeats its column or row.
    const int columns = std::max(picture.width, 2), rows = std::max(picture.height, 2);
    std::vector<CanvasVertex> vertices;
    vertices.reserve(std::size_t(columns) * rows);
    for (int y = 0; y < rows; ++y) {
        // A picture one pixel high still gets two rows: y = 1 is clamped back to pixel row 0, and
        // rows - 1 stays at least 1 for the division below.
        const int py = std::min(y, picture.height - 1);
        const float v = float(y) / float(rows - 1);
        for (int x = 0; x < columns; ++x) {
            const int px = std::min(x, picture.width - 1);
            const float u = float(x) / float(columns - 1);
            const Color c = picture.At(px, py);
            // Pixel rows run downwards but the rectangle's y runs up, so v = 0 lands on the top
            // edge, box.y + box.height.
            vertices.push_back({{box.x + u * box.width, box.y + (1 - v) * box.height},
                                {u, v},
                                {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
        }
    }
    std::vector<int> indices;
    // Two triangles per cell between vertices: a 3 by 2 picture has 2 cells, hence 12 indices.
    indices.reserve(std::size_t(columns - 1) * (rows - 1) * 6);
    for (int y = 0; y + 1 < rows; ++y) {
        for (int x = 0; x + 1 < columns; ++x) {
            const int topLeft = y * columns + x, topRight = topLeft + 1;
            const int bottomLeft = topLeft + columns, bottomRight = bottomLeft + 1;
            indices.insert(indices.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
        }
    }
    AddLocalMesh(context, BaseMesh(), vertices, indices);
}

}  // namespace engine::ui
