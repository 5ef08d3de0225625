#include "KvForms.h"

#include <algorithm>
#include <vector>

#include "KvIniFile.h"
#include "KvStrNum.h"
#include "KvString.h"

std::string PlacementFile;

namespace {

const char kPlacementKey[] = "Paikka";
// A window edge closer than this to the screen's right or bottom edge is stored relative to it.
constexpr int kAnchorGap = 250;
// Stored positions below -kAnchorBase count from the right or bottom edge.
constexpr int kAnchorBase = 1000;
// Fields longer than this are judged and read on their first characters only.
constexpr std::size_t kFieldWidth = 8;
constexpr int kHundredthsPerDay = 24 * 60 * 60 * 100;

}  // namespace

TKvForm::TKvForm(FormHost& host, const Clock& clock) : Host(host), LocalClock(clock) {}

void TKvForm::FormClose(TCloseAction&) {}

void TKvForm::FormCreate() {
  activationRouted_ = true;
  Stopwatch(false);
  LongestElapsed = 0;
  Host.SetShowHint(true);
  LoadPlacement();
}

void TKvForm::FormShow() {}

void TKvForm::FormActivate() {
  KeepOnScreen();
}

void TKvForm::OnActivate() {
  // Virtual, so a derived window's FormActivate is the one that runs.
  if (activationRouted_) FormActivate();
}

std::string TKvForm::PlacementToText() {
  const TScreenRect normal = Host.NormalBounds();
  const int width = normal.Width;
  const int height = normal.Height;
  int left = normal.Left;
  int top = normal.Top;
  // Anchored only on the primary screen: past its edge the anchored value would not read back as
  // anchored (it stays above -1000) and put the window somewhere else entirely. And only to the
  // edge the window is nearer to: a large window near the left (top) edge of a screen small in
  // logical pixels, a high resolution's, keeps its place from that edge on a larger screen or a
  // smaller one.
  const int rightGap = Host.ScreenWidth() - (left + width);
  const int bottomGap = Host.ScreenHeight() - (top + height);
  if (left < Host.ScreenWidth() && rightGap < kAnchorGap && rightGap < left)
    left = left - Host.ScreenWidth() - kAnchorBase;
  if (top < Host.ScreenHeight() && bottomGap < kAnchorGap && bottomGap < top)
    top = top - Host.ScreenHeight() - kAnchorBase;
  return IntToText(left) + "," + IntToText(top) + "," + IntToText(width) + "," + IntToText(height);
}

bool TKvForm::TextToPlacement(const std::string& text) {
  int values[4];
  for (int n = 0; n < 4; ++n) {
    const std::string field = QuotedField(text, ',', n + 1).substr(0, kFieldWidth);
    if (!LooksNumeric(field)) return false;
    values[n] = TextToInt(field);
  }
  int left = values[0];
  int top = values[1];
  if (left < -kAnchorBase) left = Host.ScreenWidth() + left + kAnchorBase;
  if (top < -kAnchorBase) top = Host.ScreenHeight() + top + kAnchorBase;
  Host.SetLeft(left);
  Host.SetTop(top);
  Host.SetWidth(values[2]);
  Host.SetHeight(values[3]);
  return true;
}

void TKvForm::ShowRestoreFocus() {
  if (!Host.Showing()) {
    Host.Show();
  } else if (Host.WindowState() == TWindowState::wsMinimized) {
    Host.SetWindowState(TWindowState::wsNormal);
  } else {
    Host.SetFocus();
  }
}

bool TKvForm::LoadPlacement() {
  OriginalCaption = Host.Caption();
  std::string text;
  const bool found = IniFile.ReadSetting(OriginalCaption, kPlacementKey, "", text, PlacementFile);
  if (TextToPlacement(text)) BringOntoScreen();
  return found;
}

void TKvForm::BringOntoScreen() {
  const int width = std::max(Host.Width(), kMinFormWidth);
  const int height = std::max(Host.Height(), kMinFormHeight);
  if (width != Host.Width()) Host.SetWidth(width);
  if (height != Host.Height()) Host.SetHeight(height);
  const std::vector<TScreenRect> screens = Host.Screens();
  if (screens.empty()) return;
  // 64-bit: a stored value may be anything up to eight digits, and the sums must not overflow.
  const long long left = Host.Left();
  const long long top = Host.Top();
  for (const TScreenRect& s : screens) {
    const bool topInside = top >= s.Top && top < static_cast<long long>(s.Top) + s.Height;
    const bool overlaps = left < static_cast<long long>(s.Left) + s.Width && left + width > s.Left;
    if (topInside && overlaps) return;
  }
  // The nearest place on the primary screen; a window wider or taller than it starts at its edge.
  const TScreenRect& primary = screens.front();
  auto fit = [](long long at, int size, int start, int length) {
    const long long last = static_cast<long long>(start) + length - size;
    return static_cast<int>(std::max<long long>(start, std::min(at, last)));
  };
  Host.SetLeft(fit(left, width, primary.Left, primary.Width));
  Host.SetTop(fit(top, height, primary.Top, primary.Height));
}

void TKvForm::SavePlacement() {
  Host.SetCaption(OriginalCaption);
  // The normal place whatever the state: a window closed while maximised, minimised or hidden
  // behind its notification-area icon comes back where it was as a normal window.
  IniFile.WriteSetting(OriginalCaption, kPlacementKey, PlacementToText(), PlacementFile);
}

void TKvForm::KeepOnScreen() {
  const int screenWidth = Host.ScreenWidth();
  const int screenHeight = Host.ScreenHeight();
  if (Host.Left() > screenWidth - 10) Host.SetLeft(screenWidth - Host.Width() - 2);
  if (Host.Top() > screenHeight - 10) Host.SetTop(screenHeight - Host.Height() - 2);
}

int TKvForm::HundredthsOfDay() const {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(LocalClock.Now(), hour, minute, second, millisecond);
  return ((hour * 60 + minute) * 60 + second) * 100 + millisecond / 10;
}

int TKvForm::Stopwatch(bool flag) {
  if (!flag) {
    Watch = HundredthsOfDay();
    return -1;
  }
  int elapsed = HundredthsOfDay() - Watch;
  if (elapsed < 0) elapsed += kHundredthsPerDay;
  if (elapsed > LongestElapsed) LongestElapsed = elapsed;
  return elapsed;
}
