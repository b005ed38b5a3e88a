/*
 * Covers the adapters that let Qt models serve as report datasets, and the DataSources registry
 * that reports look them up in. The query case goes the whole way, from an SQL result through a
 * template to the texts on the prepared page.
 */
#include "report/dataset.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>

#include "report/paginator.h"
#include "report_fixture.h"
#include "testing/test_database.h"

using namespace zitra::report;

namespace {

// Field lookup ignores case, so "adi" finds the ADI column, and an unknown name gives -1 instead
// of failing.
TEST(Dataset, itemModelsReadByTheirHeaderNames) {
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"KODU", "ADI"});
    model.setItem(0, 0, new QStandardItem("A1"));
    model.setItem(0, 1, new QStandardItem("Elma"));
    model.setItem(1, 0, new QStandardItem("B2"));
    model.setItem(1, 1, new QStandardItem("Armut"));
    const ItemModelDataset dataset(model);
    EXPECT_EQ(dataset.rowCount(), 2);
    EXPECT_EQ(dataset.fieldIndex("adi"), 1);
    EXPECT_EQ(dataset.fieldIndex("YOK"), -1);
    EXPECT_EQ(dataset.value(1, 1).toString(), "Armut");
}

// The caption set on column 0 stands in for what a grid shows its user. Field names must still
// come from the query's columns, or renaming a heading would break each template that refers to
// MALKODU.
TEST(Dataset, queryModelsReadByColumnNamesWhateverTheGridCaptions) {
    auto& db = zitra::testing::testDatabase();
    QSqlQueryModel model;
    QSqlQuery query(db.handle());
    ASSERT_TRUE(query.exec("SELECT 'A1' AS MALKODU, 12.50 AS FARK UNION ALL SELECT 'B2', 7.25"));
    model.setQuery(std::move(query));
    model.setHeaderData(0, Qt::Horizontal, "Malzeme Kodu");
    const SqlQueryModelDataset dataset(model);
    EXPECT_EQ(dataset.fieldNames(), (QStringList{"MALKODU", "FARK"}));

    // The total is referred to by its bare name in the summary band, without a dataset before it:
    // 12.50 + 7.25 prints as 19,75 once both rows are through.
    ReportTemplate t;
    ReportValue total;
    total.name = "TOPLAM";
    total.expression = "[DATA.FARK]";
    t.values = {total};
    Band rows = reporttest::band(BandType::MasterData, "Veri", 5);
    rows.dataset = "DATA";
    rows.objects = {reporttest::text(0, 0, 20, 5, "[DATA.MALKODU] [:<#,##0.00>DATA.FARK]")};
    Band summary = reporttest::band(BandType::Summary, "Ozet", 5);
    summary.objects = {reporttest::text(0, 0, 20, 5, "[:<#,##0.00>TOPLAM]")};
    t.bands = {rows, summary};
    DataSources data;
    data.add("DATA", dataset);
    const PreparedReport report = prepareReport(t, data);
    EXPECT_EQ(report.texts(0), (QStringList{"A1 12,50", "B2 7,25", "19,75"}));
}

// Names match whatever their case, so adding "DS" replaces the dataset held under "ds" while the
// list keeps the first spelling. find() hands back the address of the very object added, so that
// object must outlive the registry.
TEST(Dataset, theLatestDatasetGivenANameWins) {
    DataSources data;
    MemoryDataset first({"A"}), second({"A"});
    data.add("ds", first);
    data.add("DS", second);
    EXPECT_EQ(data.find("Ds"), &second);
    EXPECT_EQ(data.names(), QStringList{"ds"});
    EXPECT_EQ(data.find("other"), nullptr);
}

}  // namespace
