// Drawing a kept list of calls on a GDI canvas a band of rows at a time. A picture at 200 % is
// many times the size of the processor's caches: cleared whole, then drawn, then copied, every part
// of it would come from memory three times. Drawn band by band, each band stays in the caches from
// its clearing to its copy.
#pragma once

#include <functional>

#include "RecordingCanvas.h"
#include "Win32Canvas.h"

// The device rows of a band of picture: about 512 KB of it (of 128 KB to 1 MB, the fastest on the
// machine it was measured on). At scale 1 GDI paints every call itself, and a call for each band
// would cost more than the caches save: the picture is one band.
int BandRows(const GdiCanvas& picture);

// For each band of rows device rows from the top of picture in turn: makes the band white, draws on
// it the drawing calls of calls that may paint its rows (each with the state it was made with), and
// then runs bandDone, while the band is set (so that CopyTo copies it). The pixels come out as when
// the calls are drawn on the whole picture. Leaves the band lifted and the picture's pen, brush and
// font as the calls left them, at the pen position of the last one.
void PaintInBands(const RecordingCanvas& calls, GdiCanvas& picture, int rows,
                  const std::function<void()>& bandDone);
