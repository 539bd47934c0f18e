#pragma once
// The slider track and the two knobs. A track is shown 4 rows down a bar (the reader's zoom
// slider, the library's shelf slider; the reader's page slider one row lower), and the
// slider box sits one row above the track, so a knob's row k lies over track row k − 1.
#include <QImage>

namespace skin {

inline constexpr QSize kTrackSize(190, 30);
inline constexpr QSize kKnobSize(20, 29);
inline constexpr int kTrackBarTop = 4;

QImage DrawSliderTrack();
QImage DrawPageKnob(); // amber grip: pages of a comic, shelves of the library
QImage DrawZoomKnob(); // sky-blue lens: the reader's zoom

} // namespace skin
