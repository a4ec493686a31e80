// Timing shim for bench/phases.py: where a Qt program's time goes from exec to its first frame.
// SPDX-License-Identifier: MIT
//
// Preloaded into the game or the floor program, it wraps a few functions that
// the program and Qt call across library boundaries (so the wrappers see every
// call): the application's constructor, QWidget::show, fontconfig's matching
// calls, harfbuzz shaping, QPainter::drawImage, QPixmap::load, dlopen, and the
// X request that sends a frame. At the first frame it writes one JSON line of
// times (ms since the exec, read from PELLANDOR_PHASES_T0_NS on the monotonic
// clock) and counts to the file PELLANDOR_PHASES_OUT; with PELLANDOR_PHASES_EXIT set the
// program then ends at once, so `perf stat` or callgrind count exactly the work up to
// that frame. Never linked into the game.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Tally {
  int calls = 0;
  std::int64_t ns = 0;
};

bool framed = false;  // the first frame has been sent: stop counting
std::int64_t applicationFrom = 0, applicationTo = 0, showFrom = 0, showTo = 0;
Tally fontconfig, shaping, drawImage, pixmapLoad;
int imagePlugins = 0, dlopens = 0;
int depth = 0;  // wrapped calls in progress, so nested ones are not counted twice

double Ms(std::int64_t at) {
  const char* t0 = std::getenv("PELLANDOR_PHASES_T0_NS");
  if (at == 0 || !t0) return -1;
  return static_cast<double>(at - std::strtoll(t0, nullptr, 10)) / 1e6;
}

void Report(std::int64_t frameAt) {
  const char* out = std::getenv("PELLANDOR_PHASES_OUT");
  if (!out) return;
  std::FILE* file = std::fopen(out, "a");
  if (!file) return;
  std::fprintf(file,
               "{\"application_from_ms\": %.3f, \"application_to_ms\": %.3f, \"show_from_ms\": "
               "%.3f, \"show_to_ms\": %.3f, \"frame_ms\": %.3f, \"fontconfig_calls\": %d, "
               "\"fontconfig_ms\": %.3f, \"shaping_calls\": %d, \"shaping_ms\": %.3f, "
               "\"draw_image_calls\": %d, \"draw_image_ms\": %.3f, \"pixmap_loads\": %d, "
               "\"pixmap_load_ms\": %.3f, \"dlopens\": %d, \"image_plugins\": %d}\n",
               Ms(applicationFrom), Ms(applicationTo), Ms(showFrom), Ms(showTo), Ms(frameAt),
               fontconfig.calls, fontconfig.ns / 1e6, shaping.calls, shaping.ns / 1e6,
               drawImage.calls, drawImage.ns / 1e6, pixmapLoad.calls, pixmapLoad.ns / 1e6, dlopens,
               imagePlugins);
  std::fclose(file);
}

void FirstFrame() {
  if (framed) return;
  framed = true;
  Report(Now());
  if (std::getenv("PELLANDOR_PHASES_EXIT")) std::_Exit(0);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs `call`, adding its time to `tally` unless it is inside another wrapped call.
template <typename Call>
auto Timed(Tally& tally, Call&& call) {
  const bool outer = depth == 0 && !framed;
  ++depth;
  const std::int64_t from = Now();
  struct Done {
    Tally& tally;
    bool outer;
    std::int64_t from;
    ~Done() {
      --depth;
      if (outer) {
        ++tally.calls;
        tally.ns += Now() - from;
      }
    }
  } done{tally, outer, from};
  return call();
}

}  // namespace

// ------------------------------------------------------------------- Qt

class QApplication;
class QWidget;
class QPainter;
class QPixmap;
class QPointF;
class QImage;
class QString;

extern "C" {

// QApplication::QApplication(int&, char**, int)
void _ZN12QApplicationC1ERiPPci(QApplication* self, int& argc, char** argv, int flags) {
  static auto next = Next<void (*)(QApplication*, int&, char**, int)>("_ZN12QApplicationC1ERiPPci");
  applicationFrom = Now();
  next(self, argc, argv, flags);
  applicationTo = Now();
}

// QWidget::show()
void _ZN7QWidget4showEv(QWidget* self) {
  static auto next = Next<void (*)(QWidget*)>("_ZN7QWidget4showEv");
  if (showFrom == 0) showFrom = Now();
  next(self);
  if (showTo == 0) showTo = Now();
}

// QPainter::drawImage(const QPointF&, const QImage&)
void _ZN8QPainter9drawImageERK7QPointFRK6QImage(QPainter* self, const QPointF& at,
                                                const QImage& image) {
  static auto next = Next<void (*)(QPainter*, const QPointF&, const QImage&)>(
      "_ZN8QPainter9drawImageERK7QPointFRK6QImage");
  Timed(drawImage, [&] { next(self, at, image); });
}

// QPixmap::load(const QString&, const char*, Qt::ImageConversionFlags)
bool _ZN7QPixmap4loadERK7QStringPKc6QFlagsIN2Qt19ImageConversionFlagEE(QPixmap* self,
                                                                       const QString& file,
                                                                       const char* format,
                                                                       int flags) {
  static auto next = Next<bool (*)(QPixmap*, const QString&, const char*, int)>(
      "_ZN7QPixmap4loadERK7QStringPKc6QFlagsIN2Qt19ImageConversionFlagEE");
  return Timed(pixmapLoad, [&] { return next(self, file, format, flags); });
}

// ------------------------------------------------------------ the system

void* dlopen(const char* file, int mode) {
  static auto next = Next<void* (*)(const char*, int)>("dlopen");
  if (!framed && file) {
    ++dlopens;
    if (std::strstr(file, "/imageformats/")) ++imagePlugins;
  }
  return next(file, mode);
}

#define PELLANDOR_FONTCONFIG(name, result, params, args) \
  result name params {                                   \
    static auto next = Next<result(*) params>(#name);    \
    return Timed(fontconfig, [&] { return next args; }); \
  }

PELLANDOR_FONTCONFIG(FcFontMatch, void*, (void* c, void* p, void* r), (c, p, r))
PELLANDOR_FONTCONFIG(FcFontSort, void*, (void* c, void* p, int t, void* cs, void* r),
                     (c, p, t, cs, r))
PELLANDOR_FONTCONFIG(FcFontList, void*, (void* c, void* p, void* o), (c, p, o))
PELLANDOR_FONTCONFIG(FcConfigSubstitute, int, (void* c, void* p, int k), (c, p, k))
PELLANDOR_FONTCONFIG(FcFontRenderPrepare, void*, (void* c, void* p, void* f), (c, p, f))
PELLANDOR_FONTCONFIG(FcInit, int, (), ())

int hb_shape_full(void* font, void* buffer, const void* features, unsigned count,
                  const char* const* shapers) {
  static auto next =
      Next<int (*)(void*, void*, const void*, unsigned, const char* const*)>("hb_shape_full");
  return Timed(shaping, [&] { return next(font, buffer, features, count, shapers); });
}

// The frame goes to the X server in this request (the MIT-SHM path Qt takes on Xvfb).
struct Cookie {
  unsigned sequence;
};
Cookie xcb_shm_put_image(void* c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t tw,
                         std::uint16_t th, std::uint16_t sx, std::uint16_t sy, std::uint16_t sw,
                         std::uint16_t sh, std::int16_t dx, std::int16_t dy, std::uint8_t depth,
                         std::uint8_t format, std::uint8_t send, std::uint32_t seg,
                         std::uint32_t offset) {
  // The platform plugin brings libxcb-shm in privately, out of RTLD_NEXT's reach.
  using PutImage =
      Cookie (*)(void*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t,
                 std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                 std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
  static auto next = reinterpret_cast<PutImage>(
      dlsym(dlopen("libxcb-shm.so.0", RTLD_LAZY | RTLD_NOLOAD), "xcb_shm_put_image"));
  const Cookie cookie =
      next(c, drawable, gc, tw, th, sx, sy, sw, sh, dx, dy, depth, format, send, seg, offset);
  FirstFrame();
  return cookie;
}

}  // extern "C"
