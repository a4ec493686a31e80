// The character type every process of the game runs with: UTF-8 whatever the locale.
// SPDX-License-Identifier: MIT
#include "utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every category LC_ALL stands for, but the character type.
constexpr const char* kCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",  "LC_NUMERIC",     "LC_TIME",          "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool ReadsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// LC_ALL would win over LC_CTYPE: each category it named keeps its value by name instead.
void SpreadAllCategories() {
  const char* all = std::getenv("LC_ALL");
  if (all == nullptr || *all == '\0') return;
  const std::string value = all;
  for (const char* category : kCategories) setenv(category, value.c_str(), 1);
  unsetenv("LC_ALL");
}

// The locale's own UTF-8 form ("de_DE.ISO-8859-1" → "de_DE.UTF-8"), when the system has it.
std::string Utf8Form(const std::string& ctype) {
  if (ctype == "C" || ctype == "POSIX") return "C.UTF-8";
  const std::string form = ctype.substr(0, ctype.find_first_of(".@")) + ".UTF-8";
  return std::setlocale(LC_CTYPE, form.c_str()) != nullptr ? form : "C.UTF-8";
}

}  // namespace

void UseUtf8Characters() {
  if (std::setlocale(LC_ALL, "") == nullptr) {
    // A locale the system lacks leaves every category at "C": so it stays, but for the
    // characters.
    for (const char* category : kCategories) setenv(category, "C", 1);
    unsetenv("LC_ALL");
    unsetenv("LANG");
  }
  if (ReadsUtf8()) return;
  SpreadAllCategories();
  const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
  setenv("LC_CTYPE", Utf8Form(ctype).c_str(), 1);
  std::setlocale(LC_ALL, "");
}
