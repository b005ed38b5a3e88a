// "Yazdır" and "Form Dizayn" of a card printed from its own record.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "card_form/card_editor_form.h"
#include "report/dataset.h"
#include "report/preview_window.h"
#include "report_designer/report_designer.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/layout_builder.h"

using namespace zitra::card_form;

namespace {

// A page for each row of the dataset "kart", with the card's name.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report mode="text" title="KART">
  <textPage columns="40" lines="1"/>
  <band type="masterData" name="Kart" height="1" dataset="kart">
    <text x="0" y="0" width="40" height="1">[kart.ADI]</text>
  </band>
</report>
)";

// A card of one name, printed in two copies, whose print may be refused; it notes the records its rows were
// made from.
class PrintedNameCard : public CardEditorForm {
  public:
    // The rows function and the before-print function passed to addPrintCommands are only stored
    // here and run when a print is asked for. They therefore see the record as it stands at that
    // moment. `refuse` is captured by value because the parameter is gone once the constructor has
    // returned.
    PrintedNameCard(zitra::session::FormContext& ctx, const QString& templateFile, bool refuse)
        : CardEditorForm(ctx, "Yazılan Kart") {
        auto* name = new QLineEdit(this);
        bind("ADI", name);
        // "kart" has to match the dataset named by the template's band, and the column "ADI" the
        // field in its [kart.ADI] text, for the rows to reach the page.
        addPrintCommands(QStringLiteral("Yazdır"),
                         {templateFile, QStringLiteral("kart"),
                          [this] {
                              rowsMade.append(record());
                              auto row = std::make_shared<zitra::report::MemoryDataset>(QStringList{"ADI"});
                              // The same row is added twice for the two copies. A page of the
                              // template holds one line and the band is one line high, so two rows
                              // make two pages.
                              row->addRow({record().value("ADI")});
                              row->addRow({record().value("ADI")});
                              return row;
                          },
                          [this, refuse] {
                              // Counted before the answer is returned, so a refused print counts
                              // as well.
                              ++askedBeforePrint;
                              return !refuse;
                          }});
        zitra::ui::Column{codeField(), name}.attachTo(this);
        resetCard({{"ADI", QString()}});
    }
    QList<QVariantMap> rowsMade;
    int askedBeforePrint = 0;

  protected:
    // Printing works from record() alone, so the code, load, save and delete steps can stay empty.
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override {}
    void deleteCard() override {}
    void startEmpty() override {}
};

// Create this before the card: the card uses the context in `run`, so it has to be destroyed
// first. The temporary folder and its template are removed together with this struct.
struct PrintRun {
    zitra::testing::TestContext run;
    QTemporaryDir folder;
    // Initialised from `folder`, which must stay declared above it because members are initialised
    // in declaration order.
    QString file = folder.filePath("kart.fr3");

    // Without a template, `file` still names kart.fr3 in a folder that exists, but there is no
    // file to open. The QFile closes at the end of its block, so the template is on disk before a
    // card reads it.
    explicit PrintRun(bool withTemplate = true) {
        if (withTemplate) {
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(kTemplate);
        }
    }
};

TEST(CardPrint, thePrintShowsTheCardsRecordBesideItAndTheDesignerOpensTheSameTemplate) {
    PrintRun r;
    PrintedNameCard card(r.run.context, r.file, false);
    card.show();
    // Typed after construction, so the printed row can hold this name only if it is made at print
    // time.
    card.setValue("ADI", QStringLiteral("LİMON"));
    EXPECT_EQ(zitra::testing::widget<QPushButton>(&card, "Yazdir")->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(card.findChild<QPushButton*>("FormDizayn"), nullptr) << "the designer has no button";

    zitra::testing::click(&card, "Yazdir");
    EXPECT_EQ(card.askedBeforePrint, 1);
    ASSERT_EQ(card.rowsMade.size(), 1);
    EXPECT_EQ(card.rowsMade[0].value("ADI"), QStringLiteral("LİMON"));
    // findChild looks only below the card, so finding the preview also shows that it belongs to
    // the card.
    auto* preview = card.findChild<zitra::report::ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->pageCount(), 2) << "a page for each copy";

    zitra::testing::widget<QAction>(&card, "FormDizaynAction")->trigger();
    auto* designer = card.findChild<zitra::report_designer::ReportDesigner*>();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->fileName(), r.file);
    EXPECT_TRUE(designer->missingNames().isEmpty()) << designer->missingNames().join(", ").toStdString();
    EXPECT_FALSE(designer->isModal());
    EXPECT_EQ(card.askedBeforePrint, 1) << "only the print completes the record";
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty());
    designer->close();
    preview->close();
}

TEST(CardPrint, aRefusedPrintOrAMissingTemplateShowsNoPreview) {
    const struct {
        const char* what;
        bool withTemplate;
        bool refuse;
        bool message;
    } cases[] = {
        {"refused by the card", true, true, false},
        {"no template file", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintRun r(c.withTemplate);
        PrintedNameCard card(r.run.context, r.file, c.refuse);
        card.show();
        zitra::testing::click(&card, "Yazdir");
        // Asked once in both cases: a missing template does not keep the card from being asked.
        EXPECT_EQ(card.askedBeforePrint, 1);
        EXPECT_EQ(card.findChild<zitra::report::ReportPreview*>(), nullptr);
        const QStringList shown = r.run.prompter.messageTexts();
        if (c.message) {
            // ASSERT stops here on a wrong count, as shown[0] would be out of range on an empty
            // list.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(QStringLiteral("kart.fr3"))) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

}  // namespace
