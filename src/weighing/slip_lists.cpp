#include "weighing/slip_lists.h"

#include <QApplication>
#include <QProgressBar>

#include "db/db_error.h"
#include "format/masks.h"
#include "text/source_text.h"
#include "weighing/bulk_pricing.h"
#include "weighing/crate_slip_window.h"
#include "weighing/fruit_report_forms.h"
#include "weighing/slip_columns.h"
#include "weighing/slip_list_classes.h"
#include "weighing/slip_list_form.h"
#include "weighing/slip_tables.h"
#include "weighing/slip_ticket_form.h"

namespace zitra::weighing {

namespace {

using browse::BrowseColumn;
using browse::SummaryCell;
using text::s;

SummaryCell sum(const char* field, const QString& mask) {
    return {QString::fromLatin1(field), SummaryCell::Kind::Sum, mask};
}

QList<BrowseColumn> approvalColumns() {
    return slipColumns({"GIRISKODU", "GIRISTARIHI", "GIRISSAATI", "CIKISTARIHI", "CIKISSAATI", "PLAKA",
                        "FIRKOD",    "FIRMAADI",    "MALKODU",    "MALADI",      "ADET",       "KASAMIKTARI",
                        "BURUT",     "DARA",        "KASADARA",   "NET",         "FIREORANI",  "FIREKG",
                        "FIRESIZ",   "FIYAT",       "TUTAR",      "CAVUSADI",    "BOLGEADI",   "ACIKLAMA",
                        "ADISOYADI", "TELEFON",     "KKULLANICI", "DKULLANICI"});
}

QList<BrowseColumn> pricingColumns() {
    return slipColumns(
        {"GIRISKODU",   "GIRISTARIHI", "PLAKA",          "FIRKOD",     "FIRMAADI",
         "BOLGEADI",    "MALKODU",     "MALADI",         "FIREORANI",  "ADET",
         "KASAMIKTARI", "BURUT",       "DARA",           "KASADARA",   "NET",
         "FIREKG",      "FIRESIZ",     "FIYAT",          "TUTAR",      "GIRISSAATI",
         "CIKISTARIHI", "CIKISSAATI",  "IRSALIYETARIHI", "IRSALIYENO", "KASAADI",
         "CAVUSADI",    "ACIKLAMA",    "ADISOYADI",      "TELEFON",    "KKULLANICI:Kayıt Yapan  Kullanıcı",
         "DKULLANICI"});
}

QList<BrowseColumn> intakeTableColumns() {
    return slipColumns({"GIRISKODU",
                        "GIRISTARIHI",
                        "GIRISSAATI",
                        "CIKISTARIHI",
                        "CIKISSAATI",
                        "PLAKA",
                        "FIRKOD",
                        "FIRMAADI",
                        "IRSALIYETARIHI",
                        "IRSALIYENO",
                        "MALKODU",
                        "MALADI",
                        "ADET",
                        "KASAMIKTARI",
                        "BURUT",
                        "DARA",
                        "KASADARA",
                        "NET",
                        "FIREORANI",
                        "FIREKG",
                        "FIRESIZ",
                        "FIYAT",
                        "TUTAR:Malzeme Bedeli",
                        "KASAADI",
                        "KASAMIKTARI:Giren Kasa",
                        "CIKANKASA",
                        "CAVUSADI",
                        "BOLGEADI",
                        "ACIKLAMA",
                        "ADISOYADI",
                        "TELEFON:Soför Telefon",
                        "SOZLESMENO",
                        "SOZLESMEADI",
                        "KKULLANICI",
                        "DKULLANICI"});
}

SlipListDeclaration approvalList() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kApprovalListClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("Onay Bekleyen Kantar  Fişler");
    list.rows = slipsAwaitingApproval;
    list.columns = approvalColumns();
    list.sums = {sum("BURUT", kSlipWeightMask), sum("NET", kSlipWeightMask), sum("FIREKG", kSlipWeightMask),
                 sum("ADET", kSlipWeightMask)};
    list.layoutFile = s("kantaronay.INI");
    list.openCaption = s("Onay");
    list.openMenuCaption = s("Onay");
    list.flag = &session::TSirketBilgileri::WeighbridgeApprovalRefresh;
    list.rereadAfterOpenMenu = true;
    return list;
}

SlipListDeclaration pricingList() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kPricingListClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("Genel Meyve Giriş  Fiyatlandırma");
    list.rows = approvedSlipsWithoutPrice;
    list.columns = pricingColumns();
    const QString& total = format::kAmountMask;
    list.sums = {sum("NET", total), sum("FIRESIZ", total), sum("TUTAR", total), sum("FIREKG", total)};
    list.layoutFile = s("fiyatonay.INI");
    list.openCaption = s("Değiştir Fiyat Girişi");
    list.openMenuCaption = s("Değiştir Fiyat Giriş");
    list.flag = &session::TSirketBilgileri::PriceApprovalRefresh;
    list.rereadAfterOpenButton = true;
    list.recalc = ListRecalc::MarkChanged;
    return list;
}

// Runs a bulk pricing with the header's progress bar shown, in short steps; an error is shown, the steps done
// stay done and the rest as they were, so the command run again finishes the work.
bool runPricing(SlipListForm& list, int (*apply)(db::Database&, const QString&, const PricingProgress&)) {
    session::FormContext& ctx = list.context();
    QProgressBar* bar = list.progressBar();
    bar->setValue(0);
    bar->show();
    bool done = true;
    try {
        apply(*ctx.database(), ctx.sirketBilgileri().SIRKOD, [bar](int percent) {
            bar->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        done = false;
    }
    bar->hide();
    return done;
}

SlipListDeclaration intakeTable() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kIntakeTableClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("Genel Meyve Giriş Tablosu");
    list.rows = approvedFruitSlips;
    list.columns = intakeTableColumns();
    list.sums = {{s("GIRISKODU"), SummaryCell::Kind::Count, {}},
                 sum("BURUT", kSlipWeightMask),
                 sum("FIREKG", kSlipWeightMask),
                 sum("ADET", kSlipWeightMask),
                 sum("NET", kSlipWeightMask),
                 sum("KASAMIKTARI", kSlipWeightMask)};
    list.layoutFile = s("genelmeyve.INI");
    list.openCaption = s("Kayıt İncele");
    list.openMenuCaption = s("Kayıt incele");
    list.flag = &session::TSirketBilgileri::IntakeTableRefresh;
    list.rereadAfterOpenButton = true;
    list.rereadAfterOpenMenu = true;
    list.recalc = ListRecalc::MarkAndTakeStock;
    list.commands = {
        {s("Bölge Nakliye Fiyatlarını Yansıt"), s("BolgeNakliye"),
         [](SlipListForm& form) {
             if (runPricing(form, applyRegionTransportPrices))
                 form.context().prompter().information(
                     s("Bölge Nakliye Fiyatları Kantar Fişlerine Yansıtıldı"));
         }},
        {s("Sözleşme Fiyatlarını Fişlere Yansıt"), s("SozlesmeFiyat"),
         [](SlipListForm& form) {
             // The prices are in once committed: a failing re-read of the list afterwards says only that.
             if (runPricing(form, applyContractPrices))
                 form.context().prompter().information(s("Sözleşme Fiyatları Kantar Fişlerine Yansıtıldı"));
             form.reloadToLastRow();
         }},
    };
    list.progress = true;
    return list;
}

void registerList(session::FormRegistry& registry, SlipListDeclaration (*declare)()) {
    const SlipListDeclaration declared = declare();
    registry.registerForm(declared.className, [declare](session::FormContext& ctx) -> QWidget* {
        auto* form = new SlipListForm(ctx, declare());
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
}

}  // namespace

void registerWeighbridgeSlipForms(session::FormRegistry& registry) {
    registerSlipTicketForm(registry);
    registerList(registry, approvalList);
    registerList(registry, pricingList);
    registerList(registry, intakeTable);
    registerSlipTables(registry);
    registerCrateSlipWindow(registry);
    registerFruitReportForms(registry);
}

}  // namespace zitra::weighing
