/*
 * Decides whether an automatic fetch is due: a reason to want prices and enough time since the
 * last fetch.
 */
#include "OrvantiSchedule.h"

#include <cmath>

namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

bool FetchDue(const TPorssihinnat& model, bool pricesToday, int currentHour, int hakuaika, TDateTime now,
              TDateTime lastFetch) {
  const bool wanted = !pricesToday || model.Paivays.empty() || !model.HasPrice(0, 0) || model.StalePages ||
                      model.CutPages || (!model.HuomennaTiedossa && currentHour >= hakuaika);
  // The difference is in days: 15 minutes rounds to 900000, not yet due.
  const long long sinceFetch = std::llround((now - lastFetch) * kMsPerDay);
  return wanted && sinceFetch > kFetchSpacingMs;
}
