/*
 * Defines the sales invoice by laying its own settings over the sales-side profile and adding the
 * instalment command to the family's editor window. Registration ties both to one class name, so
 * opening that name builds an editor from the profile and then a window that takes the editor
 * over. The instalment command reads the totals and the header from that editor and hands them on
 * through the form registry as a plain request, knowing the other window by its registered name
 * alone.
 */
#include "documents/sales-invoice/sales_invoice.h"

#include <QPushButton>

#include "documents/family/bring_in_picker.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"

namespace zitra::documents {

namespace {

// The instalment sale ("Taksitli Satış") is another subsystem's window, reached by its registered name.
constexpr const char* kInstalmentSaleClass = "TKREDIGIRIS";

// The invoice's window: the family's, with "Taksitlendir", which starts an instalment sale over the
// invoice's figures.
class SalesInvoiceForm : public DocumentEditorForm {
  public:
    // The button is looked up after the base constructor has run and may be absent; its state is
    // decided once, so the instalment sale has to be registered before the invoice opens.
    SalesInvoiceForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                     const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        // Like every entry that hands over to another window, it is there only when that window is.
        if (auto* button = findChild<QPushButton*>(QStringLiteral("instalments")))
            button->setEnabled(instalmentSaleThere());
    }

  protected:
    // Commands other than Instalments end here without effect. Registration is asked again because
    // a command need not come from the button.
    void memberCommandStep(EditorCommand command) override {
        if (command != EditorCommand::Instalments || !instalmentSaleThere())
            return;
        const double total = editor().totalsCalc().grandTotal;
        // Written as a negation so that a NaN total is refused along with zero and negative ones.
        if (!(total > 0)) {
            ctx_.prompter().information(QStringLiteral("Fatura Tutarı Boş!"));
            return;
        }
        const DocRow& header = editor().header();
        session::InstalmentSaleRequest request;
        request.FATNO = header.num(QStringLiteral("FATNO"));
        // FATSNO takes the header's FISNO, while FATNO above keeps its own column; the two are
        // easily swapped.
        request.FATSNO = header.num(QStringLiteral("FISNO"));
        request.FISTAR = header.value(QStringLiteral("FISTAR")).toDate();
        request.FIRKOD = header.num(QStringLiteral("FIRKOD"));
        request.FIRMAADI = header.text(QStringLiteral("FIRMAADI"));
        request.USER = header.text(QStringLiteral("USER"));
        request.TUTAR = total;
        ctx_.forms().open(QString::fromLatin1(kInstalmentSaleClass), request);
    }

  private:
    bool instalmentSaleThere() {
        return ctx_.forms().isRegistered(QString::fromLatin1(kInstalmentSaleClass));
    }
};

}  // namespace

DocumentProfile salesInvoiceProfile() {
    DocumentProfile p = salesSideProfile({QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"),
                                          QStringLiteral("Fatura İptali"), QStringLiteral("Fatura Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesInvoice});
    // Has to match the type given to registerDocumentEditor below; brought lines carry it as their
    // FISTUR.
    p.type = 20;
    p.className = QString::fromLatin1(kSalesInvoiceClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("SATIŞ  FATURASI  GİRİŞİ");
    p.auditScreenName = QStringLiteral("SATIŞ FATURASI");
    p.documentWord = QStringLiteral("Fatura");
    p.movementText = QStringLiteral("20");
    p.cancelMovementText = QStringLiteral("42");
    p.printTemplate = QStringLiteral("SatisFaturasi.prt");
    // "Taksitlendir" stays hidden in the invoice, as its button always was; the command is the window's own.
    p.memberCommands = {EditorCommand::Instalments};
    return p;
}

void registerSalesInvoice(session::FormRegistry& registry) {
    registerBringInPickers(registry);
    registerDocumentEditor(
        registry, QString::fromLatin1(kSalesInvoiceClass), 20,
        [](db::Database& db, EditorLogin who) {
            // The profile is built afresh for each editor, and the login is moved into it.
            return std::make_unique<DocumentEditor>(db, salesInvoiceProfile(), std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
           const session::UGFatura_& open) { return new SalesInvoiceForm(ctx, std::move(editor), open); });
}

}  // namespace zitra::documents
