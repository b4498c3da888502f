#include "app/parameters.h"

#include "failure/io_check.h"
#include "platform/file_name.h"
#include "platform/os.h"

namespace webvane {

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

bool PassesExistenceTest(std::string_view name) {
  TFileName file_name;
  // A name the system cannot take whole is never searched for.
  if (MakeFileName(name, &file_name) != 0) return false;
  os::TFoundEntry found;
  return os::FindFirstEntry(file_name.Text, &found) && !found.IsDirectory &&
         found.HasDosTime;
}

}  // namespace webvane
