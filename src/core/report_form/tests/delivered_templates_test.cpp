/*
 * Checks the delivered report templates against one hand-kept table of datasets and field names,
 * in both directions. The first test walks the share folder and wants a table entry for each
 * template file it finds; the second walks the table, loads each listed file and prepares it over
 * datasets that have the listed fields and no rows. A new template therefore fails the first test
 * until it is listed, and from then on the second test holds it to the names in its entry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>

#include "report/paginator.h"
#include "report/template_xml.h"
#include "report_designer/template_check.h"

using namespace zitra::report;

namespace {

// Every template delivered under share/ with the datasets its window hands it, by name and field. A window
// that delivers a template adds its line here.
const QMap<QString, QMap<QString, QStringList>>& deliveredTemplates() {
    static const QMap<QString, QMap<QString, QStringList>> templates{
        {"WRAPOR/sayimfisi.prt",
         {{"DATA", {"MALKODU", "MALADI", "BIRIMI", "MEVCUT", "SAYIM", "FARK", "TUTAR"}},
          {"raporozeti",
           {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "STOKGRUP2",
            "STOKGRUP3", "URETICI", "CARIHESAPADI", "DEPOADI", "Birim"}}}},
    };
    return templates;
}

QString shareFolder() {
    // With ZITRA_SOURCE_DIR unset the path is empty and QDir falls back to the current directory,
    // so share is then looked for under the working directory.
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share");
}

TEST(DeliveredTemplates, everyTemplateFileIsListedWithItsWindowsDatasets) {
    QDirIterator it(shareFolder(), {"*.prt", "*.fr3", "*.frf"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) found << QDir(shareFolder()).relativeFilePath(it.next());
    // An empty walk would pass the loop below without checking anything, so a wrong folder has to
    // fail here.
    EXPECT_FALSE(found.isEmpty());
    for (const QString& file : found)
        EXPECT_TRUE(deliveredTemplates().contains(file))
            << file.toStdString() << " is delivered but not listed";
}

TEST(DeliveredTemplates, eachReadsOnlyWhatItsWindowHandsIt) {
    for (auto entry = deliveredTemplates().begin(); entry != deliveredTemplates().end(); ++entry) {
        SCOPED_TRACE(entry.key().toStdString());
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(QDir(shareFolder()).filePath(entry.key()), layout);
        // Leaves the whole test, so entries after a template that does not load are not checked in
        // that run.
        ASSERT_TRUE(loaded) << loaded.message.toStdString();
        std::vector<std::shared_ptr<MemoryDataset>> empty;
        DataSources data;
        for (auto dataset = entry.value().begin(); dataset != entry.value().end(); ++dataset) {
            empty.push_back(std::make_shared<MemoryDataset>(dataset.value()));
            data.add(dataset.key(), empty.back());
        }
        const PreparedReport prepared = prepareReport(layout, data);
        // The datasets hold no rows, so a template must give at least one page even when nothing
        // is listed.
        EXPECT_FALSE(prepared.pages.empty());
        EXPECT_EQ(prepared.missingNames, QStringList());
        EXPECT_EQ(zitra::report_designer::unknownNames(layout, data), QStringList());
    }
}

}  // namespace
