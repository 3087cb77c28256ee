// A fixture for the tests that fill the term table and its counters: the table is reset before
// each test and again after it, so that a test stopped by a failed assertion leaves no rows behind
// for the next one.
#pragma once

#include <gtest/gtest.h>

#include "term.h"

class term_table_test : public ::testing::Test {
protected:
    void SetUp() override { reset_term_table(); }
    void TearDown() override { reset_term_table(); }
};

// The same for tests run over a table of cases.
template <class Case>
class term_table_param_test : public term_table_test, public ::testing::WithParamInterface<Case> {
};
