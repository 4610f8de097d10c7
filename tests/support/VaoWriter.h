#pragma once
// The ".vao" writer lives with the sample-data tools, which write the tree's animations with it;
// tests reach it under the support namespace.
#include "tools/SampleVaoWriter.h"

namespace testsupport {

using sampledata::triangleAnimation;
using sampledata::VaoFile;

} // namespace testsupport
