// What a report window hands its templates, read from its declaration.
#include "report_form/handed_datasets.h"

#include <gtest/gtest.h>

namespace zitra::report_form {
namespace {

QStringList namesOf(const std::vector<HandedDataset>& datasets) {
    QStringList names;
    for (const HandedDataset& dataset : datasets) names << dataset.name;
    return names;
}

TEST(HandedDatasets, theGridsAreHandedInOrderAndATotalsGridWithoutColumnsIsNot) {
    ReportDeclaration d;
    d.fields = {"KODU", "TUTAR"};
    d.summaryFields = {"SIRKET"};
    d.totalsName = "dovlist";  // named, but no grid shows it
    d.totalsFields = {"DOVIZTURU"};
    d.secondTotalsName = "kdv";
    d.secondTotalsFields = {"KDV", "KDVTUT"};
    d.secondTotalsColumns = {{"KDV", "KDV"}};
    d.resultPages.push_back({"Ayrıntı", "DETAY", {"SIRA"}, {}, {}});
    d.printDatasets.push_back({"firmabul", {}, {}});

    // At this point dovlist has a name and fields but no columns, so it is left out and kdv moves
    // up to index 2. The order is the result rows, the summary, the totals grids, then the further
    // pages.
    const std::vector<HandedDataset> grids = gridDatasets(d);
    EXPECT_EQ(namesOf(grids), QStringList({"DATA", "raporozeti", "kdv", "DETAY"}));
    EXPECT_EQ(grids[0].fields, d.fields);
    EXPECT_EQ(grids[2].fields, d.secondTotalsFields);
    // The print datasets come after the grids, which is why firmabul can be taken with back()
    // below.
    EXPECT_EQ(namesOf(handedDatasets(d)), QStringList({"DATA", "raporozeti", "kdv", "DETAY", "firmabul"}));
    // A dataset handed whole names no fields of its own.
    EXPECT_TRUE(handedDatasets(d).back().fields.isEmpty());

    // One column is enough to bring the totals grid in, and it takes its place before kdv rather
    // than at the end.
    d.totalsColumns = {{"DOVIZTURU", "Türü"}};
    EXPECT_EQ(namesOf(gridDatasets(d)), QStringList({"DATA", "raporozeti", "dovlist", "kdv", "DETAY"}));
}

TEST(HandedDatasets, theTemplatesAreTheWindowsOwnTheOtherPrintsAndThoseItsOptionsChoose) {
    ReportDeclaration d;
    d.templateFile = "WRAPOR\\liste.prt";
    d.otherPrints = {{"Genel Yazdır", "genel", "WRAPOR\\genel.prt"},
                     {"Tekrar", "tekrar", "WRAPOR\\liste.prt"}};
    // "Tekrar" names the window's own template again, and a path is listed once: three declared
    // prints give two entries.
    EXPECT_EQ(printedTemplates(d), QStringList({"WRAPOR\\liste.prt", "WRAPOR\\genel.prt"}));

    d.filters = {OptionFilter{"kind", "Tür", {"Özet", "Ayrıntılı", "Aylık"}, 1},
                 OptionFilter{"unit", "Birim", {"Ana", "Alt"}}};
    // With the options as they open, kind 1 and unit 0, this returns liste.prt. aylik.prt needs
    // kind 2 with unit 0, and birim.prt needs unit 1, so both turn up only if choices other than
    // the opening ones are tried.
    d.templateFor = [](const FilterValues& values) {
        if (values.option("unit") == 1)
            return QStringLiteral("WRAPOR\\birim.prt");
        return values.option("kind") == 2 ? QStringLiteral("WRAPOR\\aylik.prt")
                                          : QStringLiteral("WRAPOR\\liste.prt");
    };
    // liste.prt is also what kinds 0 and 1 choose, yet it stays listed once, in its first place.
    EXPECT_EQ(printedTemplates(d), QStringList({"WRAPOR\\liste.prt", "WRAPOR\\genel.prt", "WRAPOR\\aylik.prt",
                                                "WRAPOR\\birim.prt"}));
}

}  // namespace
}  // namespace zitra::report_form
