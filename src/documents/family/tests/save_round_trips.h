#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "documents/family/document_editor.h"
#include "documents/family/line_calc.h"
#include "testing/query_plan.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

// What one save of a member costs in round trips to the server, its transaction's start and commit included:
// a new document of `lines` lines from `make` (filled by `addLine(editor, i)`), or, with `again`, that
// document saved, opened again by `reopen` and saved with its first line's quantity changed.
template <class Make, class AddLine, class Reopen, class Save>
int saveRoundTrips(int lines, bool again, const Make& make, const AddLine& addLine, const Reopen& reopen,
                   const Save& save) {
    std::unique_ptr<DocumentEditor> editor = make();
    for (int i = 0; i < lines; ++i) addLine(*editor, i);
    if (again) {
        EXPECT_TRUE(save(*editor).done());
        editor = reopen(*editor);
        DocRow& first = editor->lines()[0];
        first.set("MIKTAR", 7.0);
        first.set("TUTAR", 7.0 * first.num("FIYATI"));
        lineCalc(first, std::nullopt, 1);
        editor->mirrorLineSync(0);
    }
    return zitra::testing::roundTrips(zitra::testing::testDatabase(),
                                      [&] { EXPECT_TRUE(save(*editor).done()); });
}

}  // namespace zitra::documents::test
