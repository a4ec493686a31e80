// How often the page may move the panel to another page.
// SPDX-License-Identifier: MIT
#include "navigation_budget.h"

bool cNavigationBudget::Allow() {
  if (!clock.isValid()) clock.start();
  const qint64 now = clock.elapsed();
  while (!recent.empty() && now - recent.front() >= kWindowSeconds * 1000) recent.pop_front();
  if (recent.size() >= kNavigations) return false;
  recent.push_back(now);
  return true;
}
