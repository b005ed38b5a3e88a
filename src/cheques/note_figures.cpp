/*
 * Brings the stored figures of a company's customer notes up to date with SQL run in the database,
 * and offers this as a form with one button. A press reaches prepare(), which calls
 * prepareNoteFigures with the session's company and today's date, then reports either the end or
 * the database error. The registry receives a function that creates the form on request.
 */
#include "cheques/note_figures.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "db/db_error.h"
#include "db/transaction.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::cheques {

using text::s;

void prepareNoteFigures(db::Database& db, const QString& company, const QDate& today) {
    // The issue date and the due date are worked out once in the statement from the stored ones, so the
    // figures never read a date this statement set.
    const QString issued = s("COALESCE(FISTAR, ?)");
    // With no issue date, a due date of 1 March and today 10 March, both dates become 10 March and
    // both day counts 0.
    const QString due =
        s("CASE WHEN VADETARIHI IS NULL OR VADETARIHI < %1 THEN %1 ELSE VADETARIHI END").arg(issued);
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // The issue expression holds one placeholder and the due expression two, so the text takes
        // nine values of today before the company. Changing either expression changes that count.
        db.exec(s("UPDATE senetdetay SET KALAN = ROUND(COALESCE(TUTAR, 0) - COALESCE(ALINAN, 0), 4), "
                  "VADEGUN = DATEDIFF(%2, %1), VADEASIMI = DATEDIFF(?, %2), VADETARIHI = %2, FISTAR = %1 "
                  "WHERE SIRKOD = ? AND FISTUR = 29")
                    .arg(issued, due),
                {today, today, today, today, today, today, today, today, today, company});
        transaction.commit();
    });
    // Commits apart from the update above: if this one fails, the notes keep their new figures.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        db.exec(s("UPDATE musterisenetdetayhareketleri SET OZELKOD = DATEDIFF(TAHSILTARIHI, FISTAR) WHERE "
                  "SIRKOD = ?"),
                {company});
        transaction.commit();
    });
}

namespace {

class NoteFiguresForm : public QWidget {
  public:
    explicit NoteFiguresForm(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(s("TRP"));
        setWindowTitle(s("Rapor Hazırla"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* warning = new QLabel(s("Dikkat Bu Raporu Çalıştırmadan Önce Açık Olan Bütün \n"
                                     " Ekranlarını Kapatınız !!!!!"),
                                   this);
        auto* run = new QPushButton(s("Rapor Hazırla "), this);
        run->setObjectName(s("dxButton1"));
        gauge_ = new QProgressBar(this);
        gauge_->setObjectName(s("gauge"));
        gauge_->setRange(0, 100);
        gauge_->hide();
        ui::connect(run, &QPushButton::clicked, this, [this] { prepare(); });
        ui::Column{warning, run, gauge_}.attachTo(this);
    }

  private:
    void prepare() {
        gauge_->setValue(0);
        gauge_->show();
        try {
            // Both updates run inside this call, so the gauge steps from 0 straight to 100.
            prepareNoteFigures(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, ctx_.clock().today());
        } catch (const db::DbError& error) {
            gauge_->hide();
            ctx_.prompter().error(QString::fromStdString(error.what()));
            return;
        }
        gauge_->setValue(100);
        gauge_->hide();
        ctx_.prompter().information(s("Bitti"));
    }

    session::FormContext& ctx_;
    QProgressBar* gauge_;
};

}  // namespace

void registerNoteFigures(session::FormRegistry& registry) {
    registry.registerForm(s("TRP"),
                          [](session::FormContext& ctx) -> QWidget* { return new NoteFiguresForm(ctx); });
}

}  // namespace zitra::cheques
