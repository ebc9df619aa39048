#include "sub/Form1.h"

// NOT YET BUILT: the conversion of one DXF file (loading the model, the
// model-space drawing, paper space and layouts, image copies and logs).
// Until it comes, a run whose arguments pass the tests writes nothing and
// ends with the code for a destination that was not written.
void TForm1::Proc(const std::filesystem::path& /*src*/, const std::filesystem::path& /*dst*/) {}
