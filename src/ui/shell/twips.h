#pragma once
// Window and page geometry is designed in twips (1/1440 inch): 15 twips make
// one pixel on a 96 dpi screen.
namespace brevano::ui {

constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

} // namespace brevano::ui
