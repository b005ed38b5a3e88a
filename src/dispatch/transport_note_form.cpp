// The transport note's window: the family's, with the number entry and the variant entry of its own.
#include <QTableView>

#include "db/db_error.h"
#include "dispatch/transport_note.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "documents/family/variant_entry_dialog.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "text/source_text.h"

namespace zitra::dispatch {

using documents::EditorCommand;

namespace {

class TransportNoteForm : public documents::DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    // "Variant Ekle": the current line's split over its item's colours and sizes.
    void memberCommandStep(EditorCommand command) override {
        const QModelIndex at = grid()->currentIndex();
        if (command == EditorCommand::VariantSplit && at.isValid() && at.row() < int(editor().lines().size()))
            documents::variantEntryStep(this, ctx_.prompter(), editor(), at.row());
    }

    // The number left: the note on screen goes on under the number typed, or the stored note of it opens, or
    // the number is refused and the one the window holds comes back.
    void headerUpsertStep() override {
        auto& note = static_cast<TransportNoteEditor&>(editor());
        documents::DocRow& header = note.header();
        const double typed = header.num("IRSNO");
        if (typed <= 0 || typed == note.currentNumber())
            return;
        // A saved note changed since: the user says whether the change is kept before it leaves the screen.
        if (note.hasChanges() && header.num("FIRKODTEMP") >= 1) {
            if (ctx_.prompter().confirm(text::s("Ekrandaki Siparişi Kaydetmek İstiyormusunuz ?"),
                                        QString::fromLatin1(documents::kAttentionTitle))) {
                header.set("IRSNO", note.currentNumber());
                if (!slipSave()) {
                    showHeaderField(QStringLiteral("IRSNO"));
                    return;
                }
                note.header().set("IRSNO", typed);
            }
        }
        TransportNumbers::Entry entry;
        try {
            entry = note.enterNumber();
        } catch (const db::DbError& error) {
            note.header().set("IRSNO", note.currentNumber());
            showHeaderField(QStringLiteral("IRSNO"));
            ctx_.prompter().error(error.message());
            return;
        }
        using O = TransportNumbers::Outcome;
        switch (entry.outcome) {
            case O::OtherWindow:
            case O::OtherUser:
                showHeaderField(QStringLiteral("IRSNO"));
                ctx_.prompter().warning(entry.message);
                focusHeader(QStringLiteral("IRSNO"));
                return;
            case O::Stored: {
                const QVariant account = ctx_.database()->scalar(
                    QStringLiteral(
                        "SELECT FIRKOD FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    {note.login().company, TransportNumbers::kType, entry.internal});
                request_ = session::UGFatura_{};
                request_.OpenExisting = true;
                request_.FISTUR = TransportNumbers::kType;
                request_.FISNO = entry.internal;
                request_.FIRKOD = account.toDouble();
                showDocument();
                return;
            }
            case O::Unfinished:
            case O::Taken:
                showHeaderField(QStringLiteral("FISNO"));
                showHeaderField(QStringLiteral("IRSNO"));
                focusHeader(QStringLiteral("SERI"));
                return;
        }
    }
};

}  // namespace

void registerTransportNote(session::FormRegistry& registry) {
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(kTransportNoteClass), TransportNumbers::kType,
        [](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<TransportNoteEditor>(db, std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& request) -> QWidget* {
            return new TransportNoteForm(ctx, std::move(editor), request);
        });
}

}  // namespace zitra::dispatch
