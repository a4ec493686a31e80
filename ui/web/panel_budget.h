// What the web panel's page may cost the game before the panel stops it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/// The page's budget, handed to the panel's module when its view is made. A
/// plain struct of numbers, so it crosses into the module as it is.
struct cPanelBudget {
  /// The game's own process beyond what it held when the panel was made: a
  /// page's Blobs and storage live there, not in the renderer. Twice the
  /// whole game with its engine and an ordinary page (about 120 MB), so only
  /// a page that piles things up ever reaches it.
  std::int64_t gameBytes = (256LL << 20) + kSanitizerBytes;
  /// The renderer, the page's own process: an ordinary page takes 60 to 150
  /// MB, a heavy one a few hundred.
  std::int64_t rendererBytes = 1LL << 30;
  /// The processor time of the game's own process, in hundredths of one
  /// core, averaged over `cpuSeconds`: the engine composites the page and
  /// runs its network there, so a page that animates thousands of elements
  /// or floods the network costs the game, not only its renderer. The game
  /// itself needs a few hundredths while it is played.
  int gameCpuPercent = 25 + kSanitizerCpuPercent;
  int cpuSeconds = 5;

#if defined(__SANITIZE_ADDRESS__)
  // A game built with AddressSanitizer holds up to 256 MB of freed memory in
  // its quarantine, and redzones around every block: room no page ever used.
  static constexpr std::int64_t kSanitizerBytes = 512LL << 20;
  // and every allocation of the whole process, the engine's included, goes
  // through its slower allocator: an ordinary page costs the game more.
  static constexpr int kSanitizerCpuPercent = 50;
#else
  static constexpr std::int64_t kSanitizerBytes = 0;
  static constexpr int kSanitizerCpuPercent = 0;
#endif
};
