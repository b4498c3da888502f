#include "app/parameters.h"

#include <string_view>

#include "failure/out_of_memory.h"
#include "platform/file_name.h"
#include "platform/os.h"

namespace webvane {

namespace {

// True when a search for name (* and ? as wildcards) finds an entry first
// that is no directory and was last modified, in local time, within 1980
// to 2107. Neither opens nor reads it.
bool PassesExistenceTest(std::string_view name) {
  TFileName file_name;
  // A name the system cannot take whole is never searched for.
  if (MakeFileName(name, &file_name) != 0) return false;
  os::TFoundEntry found;
  bool exists = false;
  Allocating([&] { exists = os::FindFirstEntry(file_name.Text, &found); });
  return exists && !found.IsDirectory && found.HasDosTime;
}

}  // namespace

bool CheckParameters(const std::vector<std::string>& parameters,
                     TText& input_file_name, TText& output_file_name,
                     TText& root_url) {
  if (parameters.size() < 3) return false;
  Allocating([&] {
    input_file_name = LowerCased(Trimmed(parameters[0]));
    output_file_name = LowerCased(Trimmed(parameters[1]));
    root_url = LowerCased(Trimmed(parameters[2]));
  });
  return PassesExistenceTest(input_file_name);
}

}  // namespace webvane
