/*
 * Checks against a table that each listed weight has its name and its CSS number, in steps of 100
 * from 100 to 900, and then checks two design names.
 */
#include <gtest/gtest.h>

#include "ui/Font.h"

namespace ui {
namespace {

TEST(Font, WeightNamesAndCssWeights) {
    struct {
        Font::Weight weight;
        const char* name;
        int css;
    } table[] = {
        {Font::Weight::ultraLight, "ultraLight", 100},
        {Font::Weight::thin, "thin", 200},
        {Font::Weight::light, "light", 300},
        {Font::Weight::regular, "regular", 400},
        {Font::Weight::medium, "medium", 500},
        {Font::Weight::semibold, "semibold", 600},
        {Font::Weight::bold, "bold", 700},
        {Font::Weight::heavy, "heavy", 800},
        {Font::Weight::black, "black", 900},
    };
    for (const auto& row : table) {
        EXPECT_EQ(name(row.weight), row.name);
        EXPECT_EQ(cssWeight(row.weight), row.css);
    }
    // The enumerator and its name differ here; default is a C++ keyword and could not be an
    // enumerator.
    EXPECT_EQ(name(Font::Design::standard), "default");
    EXPECT_EQ(name(Font::Design::rounded), "rounded");
}

} // namespace
} // namespace ui
