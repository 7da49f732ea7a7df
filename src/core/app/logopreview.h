#pragma once
// The options window's miniature of a page header, where the logo is placed:
// a box of 3015 x 990 twips at (720, 360) that stands for the printed header
// area of 11160 x 3240 twips. Positions and sizes here are in twips.
#include <QSize>
#include <QString>
#include <optional>

namespace brevano {

inline constexpr int kMiniatureLeft = 720;
inline constexpr int kMiniatureTop = 360;
inline constexpr int kMiniatureWidth = 3015;
inline constexpr int kMiniatureHeight = 990;
inline constexpr int kHeaderWidth = 11160;
inline constexpr int kHeaderHeight = 3240;

// The number a position or size box holds: blanks around it, decimal comma
// or point; nothing for an empty or non-numeric text.
std::optional<double> logoMeasure(const QString &text);

// Where the miniature's logo goes for a "Top:" / "Left:" text: 0 puts it on
// the box's edge; a text that is not a number leaves it where it is.
std::optional<int> miniatureLogoTop(const QString &top);
std::optional<int> miniatureLogoLeft(const QString &left);
// The miniature's logo size (width, height) for the "Height:" and "Width:"
// texts; nothing unless both are numbers other than 0.
std::optional<QSize> miniatureLogoSize(const QString &height, const QString &width);

// A picture's extent in hundredths of a millimetre, from its pixels and its
// resolution (dots per metre, as the picture records it).
int pictureHimetric(int pixels, int dotsPerMeter);
// The "Height:" / "Width:" text set from a dropped picture: its extent in
// hundredths of a millimetre divided by 15, in plain decimal form ("529,2").
QString droppedPictureMeasure(int himetric);

} // namespace brevano
