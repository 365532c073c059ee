/*
 * Runs the shared typed HandoffConformance tests with StandardHandoff as their type.
 */
#include "core/handoff.h"

#include "support/handoff_conformance.h"

INSTANTIATE_TYPED_TEST_SUITE_P(Standard, HandoffConformance, StandardHandoff);
