#include "bank/bank_account_card.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "bank/bank_accounts.h"
#include "card_form/card_editor_form.h"
#include "card_form/invalid_number.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::bank {

namespace {

using text::s;

// The grid's columns: caption and column.
const std::pair<const char*, const char*> kListed[] = {
    {"Kodu", "KODU"},        {"Adı", "ADI"},          {"Şube Kodu", "SUBEKODU"},
    {"Şube Adı", "SUBEADI"}, {"Hesap No", "HESAPNO"}, {"Hesap Türü", "CALISMASEKLI"},
    {"Şehir", "SEHIR"},      {"Kullanıcı", "KULADI"}};

class BankAccountCard : public card_form::CardEditorForm {
  public:
    BankAccountCard(session::FormContext& ctx, const QVariantMap& request)
        : CardEditorForm(ctx, s("Banka Hesap Tanımı")) {
        setObjectName(s("TBanka"));
        setRecordTable(s("banka"));
        setSavedRow({s("banka"), s("SIRKOD"), {s("KODU")}});
        buildFields();
        startEmpty();
        const QString typed = request.value(s("KODU")).toString();
        if (!typed.isEmpty())
            codeField()->setText(format::formatGeneral(request.value(s("KODU")).toDouble()));
    }

    ~BankAccountCard() override {
        // The fields go before the frame; their last focus-out must not reach this card.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    // Codes are typed: nothing is proposed.
    QString proposedCode() override { return {}; }

    void startEmpty() override {
        stored_ = false;
        resetCard({});
        fillLists();
        codeField()->setFocus();
    }

    bool acceptsCode(const QString& code) override {
        if (const std::optional<double> number = format::parseNumber(code.trimmed());
            number && std::trunc(*number) == *number)
            return true;
        ctx().prompter().warning(card_form::invalidNumberMessage(s("Kodu"), code));
        return false;
    }

    void loadCode(const QString& code) override {
        try {
            const auto found =
                readBankAccount(db(), company(), format::parseNumber(code.trimmed()).value_or(0));
            stored_ = found.has_value();
            showRecord(found.value_or(QVariantMap{}));
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        focusColumn(s("ADI"));
    }

    void saveCard() override {
        const BankAccountEntry entry{codeField()->text(), record(), loadedChangeCounter(), stored_,
                                     saveMark()};
        try {
            if (const auto refusal =
                    saveBankAccount(db(), company(), ctx().sirketBilgileri().UserCode, entry)) {
                ctx().prompter().warning(refusal->message);
                focusRefusedColumn(refusal->column);
                return;
            }
        } catch (const db::DbError& error) {
            tellSaveFailure(error);
            return;
        }
        code_forms::reopenLookup(ctx(), s("Bankat"));
        startEmpty();
    }

    void takeStoredRow(const QVariantMap& key) override {
        CardEditorForm::takeStoredRow(key);
        stored_ = true;
    }

    void deleteCard() override {
        if (!session::mayDeleteRecords(ctx().sirketBilgileri().YETKI)) {
            ctx().prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
            return;
        }
        if (!stored_)
            return;
        if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
            return;
        const std::optional<double> code = typedCode(s("Kodu"));
        if (!code)
            return;
        try {
            deleteBankAccount(db(), company(), *code, loadedChangeCounter());
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        code_forms::reopenLookup(ctx(), s("Bankat"));
        startEmpty();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (enter && watched == codeField() && codeField()->text().trimmed().isEmpty()) {
                ctx().prompter().warning(s("Kodu Alanı Boş"));
                return true;
            }
            // Enter goes on from the currency only once one is chosen.
            if (enter && watched == fieldOf(s("DOVIZCINSI")) && value(s("DOVIZCINSI")).toString().isEmpty()) {
                ctx().prompter().warning(s("Çalışma Şekli Girmelisiniz"));
                return true;
            }
        }
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    QLineEdit* text(const char* column, const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(s(name));
        bind(s(column), edit);
        return edit;
    }

    QComboBox* choice(const char* column, const char* name, const QVariant& empty) {
        QComboBox* box = bindChoice(s(column), empty);
        box->setObjectName(s(name));
        return box;
    }

    void buildFields() {
        codeField()->setObjectName(s("Edit1"));
        QLineEdit* name = text("ADI", "DBEdit2");
        QLineEdit* branchCode = text("SUBEKODU", "DBEdit5");
        QLineEdit* branchName = text("SUBEADI", "DBEdit6");
        QLineEdit* number = text("HESAPNO", "DBEdit3");
        QComboBox* currency = choice("DOVIZCINSI", "DBLookupComboBox1", QString());
        QLineEdit* city = text("SEHIR", "DBEdit4");
        QComboBox* type = choice("HESAPTURU", "DBLookupComboBox5", 0);
        QComboBox* bank = choice("FGRUP", "DBLookupComboBox2", 0);
        typeInUpperCase({name, branchName, city});
        addFocusStep(name, Qt::Key_Return, branchCode);
        addFocusStep(branchCode, Qt::Key_Return, branchName);
        addFocusStep(branchName, Qt::Key_Return, number);
        addFocusStep(number, Qt::Key_Return, currency);
        addFocusStep(currency, Qt::Key_Return, city);
        addFocusStep(city, Qt::Key_Return, currency);

        grid_ = new QTableWidget(0, int(std::size(kListed)), this);
        grid_->setObjectName(s("cxGrid1"));
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        QStringList captions;
        for (const auto& [caption, column] : kListed) captions << s(caption);
        grid_->setHorizontalHeaderLabels(captions);
        ui::connect(grid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int, int) { rowChosen(row); });

        addCommand(
            s("Kaydet"), s("dxButton2"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            s("Kayıt Sil"), s("dxButton3"), Qt::Key_F3, [this] { remove(); }, true)
            ->setText(s("Sil"));
        addCommand(
            s("Çıkış"), s("dxButton7"), Qt::Key_Escape, [this] { close(); }, true);

        auto* fields = new QWidget(this);
        auto* form = new QFormLayout(fields);
        form->addRow(s("Kodu"), codeField());
        form->addRow(s("Banka Hesap  Adı"), name);
        form->addRow(s("Şube Kodu"), branchCode);
        form->addRow(s("Şube Adı"), branchName);
        form->addRow(s("Hesap No"), number);
        form->addRow(s("Döviz Türü"), currency);
        form->addRow(s("Şehir"), city);
        form->addRow(s("Hesap Türü"), type);
        form->addRow(s("Banka Adı"), bank);
        auto* commands = new QWidget(this);
        auto* row = new QHBoxLayout(commands);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
        ui::Column{fields, grid_, commands}.attachTo(this);
    }

    // The lists of the choices and the grid of the company's accounts, read anew.
    void fillLists() {
        if (!grid_)
            return;
        try {
            const auto items = [this](const QString& sql) {
                std::vector<std::pair<QVariant, QString>> found;
                for (const QVariantMap& row : db().rows(sql, {company()}))
                    found.emplace_back(row.value(s("K")), row.value(s("A")).toString());
                return found;
            };
            fillChoice(s("DOVIZCINSI"),
                       items(s("SELECT ADI AS K, ADI AS A FROM doviztur WHERE SIRKOD = ? ORDER BY ADI")));
            fillChoice(s("HESAPTURU"),
                       items(s("SELECT KODU AS K, ADI AS A FROM bhesapturu WHERE SIRKOD = ? ORDER BY KODU")));
            fillChoice(
                s("FGRUP"),
                items(s("SELECT GRUP AS K, GRUPADI AS A FROM bankaana WHERE SIRKOD = ? ORDER BY GRUP")));
            rows_ = bankAccountRows(db(), company());
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        filling_ = true;
        grid_->setRowCount(int(rows_.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            int c = 0;
            for (const auto& [caption, column] : kListed) {
                const QVariant value = rows_[r].value(s(column));
                const QString shown = QLatin1String(column) == QLatin1String("KODU")
                                          ? format::formatGeneral(value.toDouble())
                                          : value.toString();
                grid_->setItem(r, c++, new QTableWidgetItem(shown));
            }
        }
        grid_->setCurrentCell(-1, -1);
        filling_ = false;
    }

    // A row chosen in the grid is shown in the fields.
    void rowChosen(int row) {
        if (filling_ || row < 0 || row >= int(rows_.size()))
            return;
        codeField()->setText(format::formatGeneral(rows_[row].value(s("KODU")).toDouble()));
        loadTypedCode();
    }

    QTableWidget* grid_ = nullptr;
    std::vector<QVariantMap> rows_;
    bool stored_ = false;
    bool filling_ = false;
};

}  // namespace

void registerBankAccountCard(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(s("TBanka"),
                                       [](session::FormContext& ctx, const QVariantMap* fields) -> QWidget* {
                                           return new BankAccountCard(ctx, session::orEmpty(fields));
                                       });
}

}  // namespace zitra::bank
