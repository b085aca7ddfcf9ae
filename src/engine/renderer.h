// Drawing the display tree.
//
// The tree is drawn at canvas size (1024 x 768) into one target, which is
// then scaled once to cover the window (or, headless, kept in memory until a
// shot is asked for). Pictures come from the asset folder; a missing picture
// draws a placeholder.
#pragma once

#include "engine/display.h"

#include <filesystem>
#include <string>

namespace engine {

void setAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& assetRoot();

// Size of a picture of the asset folder; false (and no size) when it is missing.
bool imageSize(const std::string& path, double& w, double& h);
// Size of a text as drawn; always succeeds (0 x 0 for no font).
void measureText(const std::string& font, double size, const std::string& text, double wrapWidth,
                 double& w, double& h);
// True when the text is in a right-to-left script.
bool isRightToLeft(const std::string& text);

// Clipping, for the scroll view: until the matching pop, drawing is limited
// to a canvas rectangle (intersected with any clip already in force).
void pushCanvasClip(double x, double y, double w, double h);
void popCanvasClip();

// The picture cache: pictures that no object of the tree shows any more give
// back their pixels (the scene manager calls this when a scene is left); a
// released picture loads again when it is drawn.
void releaseUnusedPictures();
struct PictureStats {
    size_t held = 0;            // pictures with pixels loaded
    size_t heldBytes = 0;       // their pixels, 4 bytes a pixel
    size_t lastFrameBytes = 0;  // pixels of the pictures the last frame drew
};
PictureStats pictureStats();
bool pictureHeld(const std::string& path);
// Marks the start of a frame's drawing, for the statistics.
void beginFrameStats();

// Every picture and shape drawn as textured or filled triangles, without
// skipping what lies off the canvas: the drawing path before plain copies,
// kept only so that tests can compare the two.
void setGeometryDrawing(bool on);

// Drops what the renderer keeps for a text object that goes away.
void forgetTextTexture(const Text* text);

class Renderer {
public:
    struct Impl;
    explicit Renderer(Impl* impl) : impl_(impl) {}
    void drawImage(const Image& image, const Affine& m, double alpha);
    void drawRect(const RectShape& rect, const Affine& m, double alpha);
    void drawCircle(const CircleShape& circle, const Affine& m, double alpha);
    void drawPolygon(const PolygonShape& polygon, const Affine& m, double alpha);
    void drawText(const Text& text, const Affine& m, double alpha);
    void drawSprite(const Sprite& sprite, const Affine& m, double alpha);

private:
    Impl* impl_;
};

}  // namespace engine
