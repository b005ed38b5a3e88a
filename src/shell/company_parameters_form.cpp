#include "shell/company_parameters_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "session/save_read_back.h"
#include "shell/company_parameters.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

struct ParameterBox {
    const char* column;
    const char* label;
    QStringList items;
};

const std::vector<ParameterBox>& parameterBoxes() {
    static const std::vector<ParameterBox> boxes = {
        {"STOKKODUKONTROL", "Stok Kodu Tipi", {"SERBEST", "KOD", "BARKOD", "KOD-BARKOD"}},
        {"FORMAT", "Satış Direk Yazılsın", {"EVET", "HAYIR"}},
        {"FATURACIKTISI", "Fatuya Yazdırma Tipi", {"LAZER", "DOS"}},
        {"STOKUYARI", "Krıtik Stok Seviye Uyarısı  ?", {"HAYIR", "EVET"}},
        {"CEKSENETUYARI", "Çek Senet Uyarısı ?", {"HAYIR", "EVET"}},
        {"USER", "Para Üstü Sorulsun  ?", {"HAYIR", "EVET"}},
        {"PARA", "Para Birimi", {"TL", "USD", "EURO", ""}},
        {"KASASTOK", "Kasalara Stok Yazılsın mı ?", {"HAYIR", "EVET"}},
        {"SSKNO", "Stok Kartında KDV zorunlu mu ?", {"HAYIR", "EVET"}},
    };
    return boxes;
}

}  // namespace

CompanyParametersForm::CompanyParametersForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), name_(new QLineEdit) {
    setObjectName(kCompanyParametersClass);
    setWindowTitle(QStringLiteral("Şirket Parametre Bilgileri"));
    name_->setObjectName(QStringLiteral("ADI"));
    name_->setReadOnly(true);

    for (const ParameterBox& declared : parameterBoxes()) {
        auto* combo = new QComboBox;
        boxes_.insert(QString::fromLatin1(declared.column), combo);
        combo->setObjectName(QString::fromLatin1(declared.column));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(declared.items);
        if (ctx_.database())
            combo->lineEdit()->setMaxLength(
                std::max(1, db::columnWidth(*ctx_.database(), QStringLiteral("sirket"),
                                            QString::fromLatin1(declared.column))));
    }
    auto* okButton = new QPushButton(QStringLiteral("Tamam"));
    okButton->setObjectName(QStringLiteral("Tamam"));
    auto* exitButton = new QPushButton(QStringLiteral("Çıkış "));
    exitButton->setObjectName(QStringLiteral("Cikis"));

    using namespace ui;
    Column{
        Form{"Şirket Adı",
             name_,
             br,
             QString::fromUtf8(parameterBoxes()[0].label),
             box("STOKKODUKONTROL"),
             br,
             QString::fromUtf8(parameterBoxes()[1].label),
             box("FORMAT"),
             br,
             QString::fromUtf8(parameterBoxes()[2].label),
             box("FATURACIKTISI"),
             br,
             QString::fromUtf8(parameterBoxes()[3].label),
             box("STOKUYARI"),
             br,
             QString::fromUtf8(parameterBoxes()[4].label),
             box("CEKSENETUYARI"),
             br,
             QString::fromUtf8(parameterBoxes()[5].label),
             box("USER"),
             br,
             QString::fromUtf8(parameterBoxes()[6].label),
             box("PARA"),
             br,
             QString::fromUtf8(parameterBoxes()[7].label),
             box("KASASTOK"),
             br,
             QString::fromUtf8(parameterBoxes()[8].label),
             box("SSKNO")},
        Row{st, okButton, exitButton},
    }
        .attachTo(this);

    auto* saveAction = new QAction(QStringLiteral("Kaydet "), this);
    saveAction->setObjectName(QStringLiteral("KaydetMenu"));
    auto* exitAction = new QAction(QStringLiteral("Çıkış"), this);
    exitAction->setObjectName(QStringLiteral("CikisMenu"));
    addActions({saveAction, exitAction});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    ui::connect(okButton, &QPushButton::clicked, this, [this] { save(); });
    ui::connect(saveAction, &QAction::triggered, this, [this] { save(); });
    ui::connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    ui::connect(exitAction, &QAction::triggered, this, &QWidget::close);

    // Only the logged-in company's row; when it is gone the boxes stay empty and "Tamam" is refused.
    std::optional<CompanyParameters> stored;
    if (ctx_.database())
        stored = loadCompanyParameters(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD);
    if (stored) {
        name_->setText(stored->ADI);
        loadedCounter_ = stored->SURUM;
    }
    for (const QString& column : companyParameterColumns())
        box(column)->setEditText(stored ? parameterValue(*stored, column) : QString());
}

QComboBox* CompanyParametersForm::box(const QString& column) const {
    return boxes_.value(column);
}

bool CompanyParametersForm::save() {
    if (name_->text().isEmpty()) {
        ctx_.prompter().information(QStringLiteral("Lütfen Şirket Adını Giriniz."));
        name_->setFocus();
        return false;
    }
    CompanyParameters parameters;
    parameters.ADI = name_->text();
    for (const QString& column : companyParameterColumns())
        setParameterValue(parameters, column, box(column)->currentText());
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    try {
        settleUnansweredSave();
        parameters.SURUM = loadedCounter_;
        // The commit may have landed though no answer came: the next save or the close reads this save's mark
        // back first.
        const bool stored = saves_.run(companyParametersPlace(company), {}, [&](qlonglong mark) {
            const bool written = saveCompanyParameters(*ctx_.database(), company, parameters, mark);
            if (written)
                loadedCounter_ = mark;
            return written;
        });
        if (!stored) {
            ctx_.prompter().information(QStringLiteral("Lütfen Şirket Adını Giriniz."));
            return false;
        }
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return false;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return false;
    }
    // Only what is stored reaches the login state.
    applyToLoginState(ctx_.sirketBilgileri(), parameters);
    close();
    return true;
}

void CompanyParametersForm::settleUnansweredSave() {
    const auto stood = session::readBackSave(ctx_.prompter(), *ctx_.database(), saves_);
    if (!stood)
        return;
    loadedCounter_ = stood->counter;
    // What that save stored reaches the login state, as after any save.
    if (const auto stored = loadCompanyParameters(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD))
        applyToLoginState(ctx_.sirketBilgileri(), *stored);
}

void CompanyParametersForm::closeEvent(QCloseEvent* event) try {
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    try {
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void CompanyParametersForm::keyPressEvent(QKeyEvent* event) try {
    if (event->key() == Qt::Key_F2) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::shell
