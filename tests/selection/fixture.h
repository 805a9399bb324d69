#pragma once
// A started main model and helpers that act as the designer on the flows page.

#include "calc/main_form.h"

#include <gtest/gtest.h>

namespace tv::testing {

class FlowsFixture : public ::testing::Test {
protected:
    TMainForm form{QDate(2026, 12, 14)};
    FlowsPage& page = form.flows;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;

    // Ticks category k and fills its unit amount and users, as the designer does.
    void enterCategory(int k, const char* qjui, const char* lui) {
        page.clickCategoryBox(k);
        page.categories.selectAndPerform(k);
        page.qjui.typeText(QString::fromLatin1(qjui));
        page.LUi.typeText(QString::fromLatin1(lui));
    }
};

} // namespace tv::testing
