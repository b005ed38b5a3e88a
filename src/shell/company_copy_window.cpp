#include "shell/company_copy_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/company_copy.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

const QString kCompanyPickList = QStringLiteral("Tfirma_listesi");

QLineEdit* codeField(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(kCompanyCodeWidth);
    return edit;
}

}  // namespace

CompanyCopyWindow::CompanyCopyWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ctx_(ctx),
      source_(codeField(QStringLiteral("KaynakFirma"))),
      target_(codeField(QStringLiteral("HedefFirma"))),
      options_(new QButtonGroup(this)),
      progress_(new QProgressBar) {
    setObjectName(kCompanyCopyClass);
    setWindowTitle(QStringLiteral("Firmalar Arası Bilgi Kopyalama"));

    auto* criteria = new QGroupBox(QStringLiteral("Aktarım Kriteri"));
    criteria->setObjectName(QStringLiteral("AktarimKriteri"));
    auto* criteriaLines = new QVBoxLayout(criteria);
    for (int i = 0; i < int(copyOptions().size()); ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(copyOptions()[size_t(i)].caption), criteria);
        option->setObjectName(QStringLiteral("secenek%1").arg(i));
        option->setChecked(i == 0);
        options_->addButton(option, i);
        criteriaLines->addWidget(option);
    }
    progress_->setObjectName(QStringLiteral("ilerleme"));
    progress_->setRange(0, 100);
    // The bar keeps its place while hidden, so a run does not make the window grow.
    QSizePolicy keepsPlace = progress_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepsPlace);
    progress_->hide();
    auto* startButton = new QPushButton(QStringLiteral("İşlemi Başlat"));
    startButton->setObjectName(QStringLiteral("IslemiBaslat"));
    startButton->setAutoDefault(false);

    using namespace ui;
    Column{
        Row{Group{"Filtre", {Column{"Kaynak Firma Kodu", "Hedef Firma  Kodu"}}},
            Group{"Koşul", {Column{source_, target_}}}, st},
        criteria,
        Row{st, startButton},
        progress_,
    }
        .attachTo(this);

    ui::connect(startButton, &QPushButton::clicked, this, [this] { start(); });
    source_->installEventFilter(this);
    target_->installEventFilter(this);
}

void CompanyCopyWindow::start() {
    const auto showProgress = [this](int percent) { progress_->setValue(percent); };
    progress_->setValue(0);
    progress_->show();
    CopyResult result;
    try {
        result = copyBetweenCompanies(*ctx_.database(), options_->checkedId(), source_->text(),
                                      target_->text(), showProgress);
    } catch (const db::DbError& error) {
        progress_->hide();
        ctx_.prompter().error(error.message());
        return;
    }
    progress_->hide();
    if (result.refusal.isEmpty())
        return;
    ctx_.prompter().information(result.refusal);
    if (result.focus == CopyResult::Field::Source)
        source_->setFocus();
    else if (result.focus == CopyResult::Field::Target)
        target_->setFocus();
}

bool CompanyCopyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* field = static_cast<QLineEdit*>(watched);
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            (field == source_ ? target_ : source_)->setFocus();
            return true;
        case Qt::Key_F11:
            if (const auto picked = ctx_.pickers().pick(kCompanyPickList, {}))
                field->setText(picked->value(QStringLiteral("SIRKOD")).toString().left(kCompanyCodeWidth));
            field->setFocus();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

}  // namespace zitra::shell
