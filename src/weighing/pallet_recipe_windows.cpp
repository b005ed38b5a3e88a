#include "weighing/pallet_recipe_windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>

#include "browse/keyed_actions.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "report_form/report_form.h"
#include "session/open_requests.h"
#include "ui/layout_builder.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_recipes.h"

namespace zitra::weighing {

namespace {

struct RecipeLineColumn {
    const char* column;
    const char* caption;
    bool number;
};
const RecipeLineColumn kRecipeGrid[] = {{"MALKODU", "Malzeme Kodu", false},
                                        {"MALADI", "Malzeme Adı", false},
                                        {"BIRIM", "Birim", false},
                                        {"MIKTAR", "Miktar", true},
                                        {"DARA", "Dara", true},
                                        {"FIYAT", "Fiyat", true},
                                        {"TUTAR", "Tutar", true},
                                        {"MIKTARDURUMU", "Miktar Durumu", false},
                                        {"PARTINO", "Parti No", false},
                                        {"ACIKLAMA", "Açıklama", false}};
constexpr int kRecipeGridColumns = int(std::size(kRecipeGrid));

// Refreshes the recipe list when one is open, after a save or a delete.
void refreshRecipeList(session::FormContext& context) {
    if (auto* list = qobject_cast<report_form::ReportForm*>(
            context.forms().latest(QString::fromLatin1(kRecipeListClass))))
        list->list();
}

class Tpaletrecetegirisi : public QWidget {
  public:
    Tpaletrecetegirisi(session::FormContext& context, const session::UGFatura_& request)
        : context_(context), request_(request) {
        setObjectName(QString::fromLatin1(kRecipeEntryClass));
        setWindowTitle(QStringLiteral("Ürün Palet Reçetesi"));
        build();
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (opened_)
            return;
        opened_ = true;
        open();
    }

    void closeEvent(QCloseEvent* event) override {
        // A recipe this window numbered and never saved goes again with its number.
        if (reserved_ && !saved_) {
            try {
                dropRecipeReservation(*context_.database(), company(), number_);
            } catch (const db::DbError& error) {
                context_.prompter().error(error.message());
            }
        }
        refreshRecipeList(context_);
        QWidget::closeEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == fields_["PARTINO"] && enter) {
            if (lines_->rowCount() == 0)
                addLine();
            lines_->setFocus(Qt::OtherFocusReason);
            lines_->setCurrentCell(0, 0);
            return true;
        }
        if (watched == lines_ && key == Qt::Key_Down && lines_->currentRow() == lines_->rowCount() - 1) {
            addLine();
            lines_->setCurrentCell(lines_->rowCount() - 1, 0);
            return true;
        }
        if (watched == fields_["MALKODU"] && key == Qt::Key_F11)
            return true;  // acted on when the key is released
        return QWidget::eventFilter(watched, event);
    }

  private:
    QString company() const { return context_.sirketBilgileri().SIRKOD; }

    QPushButton* command(const QString& caption, const QString& name, const QKeySequence& key,
                         void (Tpaletrecetegirisi::*slot)()) {
        return weighing::commandButton(this, caption, name, key, [this, slot] { (this->*slot)(); });
    }

    void build() {
        fields_.add(QStringLiteral("RECETEKODU"), nullptr, true);
        for (const char* column : {"TARIH", "MALKODU", "MALADI", "PARTINO"})
            fields_.add(QString::fromLatin1(column), this);
        fields_["TARIH"]->setInputMask(QStringLiteral("99.99.9999"));
        fields_["MALKODU"]->setMaxLength(20);
        fields_["MALADI"]->setMaxLength(100);
        fields_["PARTINO"]->setMaxLength(20);
        description_ = new QPlainTextEdit;
        description_->setObjectName(QStringLiteral("ACIKLAMA"));
        auto* pick = new QPushButton(QStringLiteral("...."));
        pick->setObjectName(QStringLiteral("stockButton"));
        pick->setFocusPolicy(Qt::NoFocus);
        attachPicker(fields_["MALKODU"], pick, [this] { pickProduct(); });
        connect(fields_["MALKODU"], &QLineEdit::editingFinished, this, [this] { lookUpProduct(); });

        lines_ = new QTableWidget(0, kRecipeGridColumns);
        lines_->setObjectName(QStringLiteral("linesGrid"));
        QStringList captions;
        for (const RecipeLineColumn& column : kRecipeGrid) captions << QString::fromUtf8(column.caption);
        lines_->setHorizontalHeaderLabels(captions);
        lines_->installEventFilter(this);
        connect(lines_, &QTableWidget::itemChanged, this,
                [this](QTableWidgetItem* cell) { cellTyped(cell); });

        auto* printButton = new QPushButton(QStringLiteral("Yazdır"));
        printButton->setObjectName(QStringLiteral("Yazdir"));
        printButton->setEnabled(false);  // a recipe has no printout
        using namespace ui;
        Column{Group{QStringLiteral("Ana Malzeme Bilgisi"),
                     {Form{"Reçete No", fields_["RECETEKODU"], br, "Tarihi", fields_["TARIH"], br,
                           "Stok Kodu", Row{fields_["MALKODU"], pick}, br, "Stok Adı", fields_["MALADI"], br,
                           "Parti No", fields_["PARTINO"], br, "Açıklama", description_}}},
               Group{QStringLiteral("Kullanılacak  Malzemeler"), {lines_}},
               Row{st,
                   command(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2,
                           &Tpaletrecetegirisi::save),
                   command(QStringLiteral("Sil"), QStringLiteral("Sil"), {}, &Tpaletrecetegirisi::remove),
                   command(QStringLiteral("Satır Sil"), QStringLiteral("SatirSil"), {},
                           &Tpaletrecetegirisi::removeLine),
                   printButton,
                   command(QStringLiteral("Çıkış  Esc"), QStringLiteral("Cikis"), Qt::Key_Escape,
                           &Tpaletrecetegirisi::exit)}}
            .attachTo(this);
    }

    void open() {
        header_ = {{"SIRKOD", company()}, {"TARIH", context_.clock().today()}};
        lineRows_.clear();
        try {
            if (request_.OpenExisting) {
                const auto stored = loadRecipe(*context_.database(), company(), request_.FISNO);
                if (!stored) {
                    context_.prompter().information(QStringLiteral("Reçete Kaydı Bulunamadı !"));
                    showHeader();
                    fields_["RECETEKODU"]->clear();
                    fields_["RECETEKODU"]->setFocus(Qt::OtherFocusReason);
                    return;
                }
                header_ = stored->header;
                lineRows_ = stored->lines;
                number_ = request_.FISNO;
            } else {
                number_ = reserveRecipe(*context_.database(), company(), context_.clock().today(),
                                        context_.sirketBilgileri().UserName);
                reserved_ = true;
                header_.insert(QStringLiteral("RECETEKODU"), number_);
                header_.insert(QStringLiteral("KKULLANICI"), context_.sirketBilgileri().UserName);
            }
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        showHeader();
        showLines();
        fields_["TARIH"]->setFocus(Qt::OtherFocusReason);
    }

    void showHeader() {
        fields_.show(header_);
        // The date field is named for its column, not by the pallet fields' date suffix.
        const QDate date = header_.value(QStringLiteral("TARIH")).toDate();
        fields_["TARIH"]->setText(date.isValid() ? format::formatDate(date) : QString());
        fields_["RECETEKODU"]->setText(header_.contains(QStringLiteral("RECETEKODU"))
                                           ? plainNumber(numberOf(header_, QStringLiteral("RECETEKODU")))
                                           : QString());
        description_->setPlainText(textOf(header_, QStringLiteral("ACIKLAMA")));
    }

    void showLines() {
        showingLines_ = true;
        lines_->setRowCount(int(lineRows_.size()));
        for (int row = 0; row < int(lineRows_.size()); ++row)
            for (int column = 0; column < kRecipeGridColumns; ++column) {
                const RecipeLineColumn& spec = kRecipeGrid[column];
                const QVariant value = lineRows_[size_t(row)].value(QString::fromLatin1(spec.column));
                lines_->setItem(row, column,
                                new QTableWidgetItem(spec.number ? fieldNumber(value) : value.toString()));
            }
        showingLines_ = false;
    }

    void addLine() {
        lineRows_.push_back({});
        showLines();
    }

    // A typed cell goes into its line; a material code takes its card's name and unit.
    void cellTyped(QTableWidgetItem* cell) {
        if (showingLines_ || cell->row() >= int(lineRows_.size()))
            return;
        const RecipeLineColumn& spec = kRecipeGrid[cell->column()];
        QVariantMap& line = lineRows_[size_t(cell->row())];
        const QString column = QString::fromLatin1(spec.column);
        if (spec.number) {
            const QString text = cell->text().trimmed();
            const auto number = format::parseNumber(text);
            if (!text.isEmpty() && !number) {
                context_.prompter().information(QStringLiteral("Yalnızca sayısal değer girilebilir"));
                showLines();
                return;
            }
            line.insert(column, number ? QVariant(*number) : QVariant());
            return;
        }
        line.insert(column, cell->text());
        if (column != QLatin1String("MALKODU") || cell->text().trimmed().isEmpty())
            return;
        try {
            const auto rows = context_.database()->rows(
                QStringLiteral("SELECT ADI, BIRIM FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                {company(), cell->text().trimmed()});
            if (rows.empty())
                return;
            line.insert(QStringLiteral("MALADI"), rows.front().value(QStringLiteral("ADI")));
            line.insert(QStringLiteral("BIRIM"), rows.front().value(QStringLiteral("BIRIM")));
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        showLines();
    }

    void takeProduct(const QVariantMap& card) {
        header_.insert(QStringLiteral("MALKODU"), card.value(QStringLiteral("KODU")));
        header_.insert(QStringLiteral("MALADI"), card.value(QStringLiteral("ADI")));
        header_.insert(QStringLiteral("BIRIM"), card.value(QStringLiteral("BIRIM")));
        fields_["MALKODU"]->setText(card.value(QStringLiteral("KODU")).toString());
        fields_["MALADI"]->setText(card.value(QStringLiteral("ADI")).toString());
    }

    std::optional<QVariantMap> productCard(const QString& code) {
        const auto rows = context_.database()->rows(
            QStringLiteral("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
            {company(), code});
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    }

    void pickProduct() {
        const auto picked = context_.pickers().pick(QStringLiteral("Tstoklist"), {});
        if (!picked)
            return;
        const QString code = picked->contains(QStringLiteral("STOKTKODU"))
                                 ? picked->value("STOKTKODU").toString()
                                 : picked->value("KODU").toString();
        try {
            if (const auto card = productCard(code))
                takeProduct(*card);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        fields_["MALKODU"]->setFocus(Qt::OtherFocusReason);
    }

    void lookUpProduct() {
        const QString code = fields_["MALKODU"]->text().trimmed();
        if (code.isEmpty() || code == textOf(header_, QStringLiteral("MALKODU")))
            return;
        try {
            if (const auto card = productCard(code)) {
                takeProduct(*card);
                return;
            }
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        context_.prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
        fields_["MALKODU"]->setFocus(Qt::OtherFocusReason);
    }

    bool hasNumber() {
        if (!fields_["RECETEKODU"]->text().trimmed().isEmpty())
            return true;
        fields_["RECETEKODU"]->setFocus(Qt::OtherFocusReason);
        return false;
    }

    void collect() {
        fields_.collect(header_);
        const auto date = format::parseDate(fields_["TARIH"]->text());
        header_.insert(QStringLiteral("TARIH"), date ? QVariant(*date) : QVariant());
        header_.insert(QStringLiteral("RECETEKODU"), number_);
        header_.insert(QStringLiteral("ACIKLAMA"), description_->toPlainText().left(100));
    }

    void save() {
        if (!hasNumber())
            return;
        collect();
        try {
            saveRecipe(*context_.database(), company(), {header_, lineRows_}, request_.OpenExisting,
                       context_.sirketBilgileri().UserName, context_.clock().today());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        saved_ = true;
        close();
    }

    void remove() {
        const QString role = context_.sirketBilgileri().YETKI;
        if (role != QLatin1String("S") && role != QLatin1String("A")) {
            context_.prompter().information(QStringLiteral("Kayıt Silme Yetkiniz Yok"));
            return;
        }
        if (context_.prompter().question(QStringLiteral("Fişi Silmek İstiyormusunuz ?"),
                                         session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                         QStringLiteral("Dikkat")) != session::Answer::Yes)
            return;
        try {
            deleteRecipe(*context_.database(), company(), number_);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        refreshRecipeList(context_);
    }

    void removeLine() {
        if (!hasNumber() || lineRows_.empty())
            return;
        if (context_.prompter().question(QStringLiteral("Satırı Silmek İstiyormusunuz ?"),
                                         session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                         QStringLiteral("Dikkat")) != session::Answer::Yes)
            return;
        const int current = std::clamp(lines_->currentRow(), 0, int(lineRows_.size()) - 1);
        lineRows_.erase(lineRows_.begin() + current);
        showLines();
    }

    void exit() { close(); }

    session::FormContext& context_;
    session::UGFatura_ request_;
    PalletFields fields_{{"RECETEKODU"}};
    QPlainTextEdit* description_ = nullptr;
    QTableWidget* lines_ = nullptr;
    QVariantMap header_;
    std::vector<QVariantMap> lineRows_;
    double number_ = 0;
    bool opened_ = false;
    bool reserved_ = false;  // the window wrote the header of a new recipe as it opened
    bool saved_ = false;
    bool showingLines_ = false;
};

session::UGFatura_ recipeRequest(bool existing, const QVariantMap& row) {
    session::UGFatura_ request;
    request.OpenExisting = existing;
    if (existing) {
        request.FISNO = numberOf(row, QStringLiteral("RECETEKODU"));
        request.FATNO = request.FISNO;
        request.FISTAR = row.value(QStringLiteral("TARIH")).toDate();
    }
    return request;
}

QVariantMap currentRecipeRow(report_form::ReportForm* list) {
    const auto& rows = list->rows();
    if (rows.empty())
        return {};
    const QModelIndex index = list->grid()->currentIndex();
    return rows[size_t(index.isValid() ? std::clamp(index.row(), 0, int(rows.size()) - 1) : 0)];
}

}  // namespace

report_form::ReportDeclaration recipeListDeclaration() {
    report_form::ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(kRecipeListClass);
    declaration.caption = QStringLiteral("Ürün Palet Reçeteleri");
    declaration.listsWhenShown = true;
    declaration.datasetName = QStringLiteral("Receteler");
    declaration.fields = recipeHeaderColumns();
    declaration.columns = {{"TARIH", "Tarih"},
                           {"RECETEKODU", "Reçete Kodu", QStringLiteral("###,##0")},
                           {"MALKODU", "Stok Kodu"},
                           {"MALADI", "Stok Adı"},
                           {"BIRIM", "Birim"},
                           {"PARTINO", "Parti No"},
                           {"ACIKLAMA", "Açıklama"},
                           {"KKULLANICI", "Kayıt Kullanıcı"},
                           {"DKULLANICI", "Değiştiren Kullanıcı"}};
    declaration.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.rows = request.db.rows(
            QStringLiteral("SELECT %1 FROM paletreceteana WHERE SIRKOD = ? ORDER BY RECETEKODU")
                .arg(recipeHeaderColumns().join(QStringLiteral(", "))),
            {request.ctx.sirketBilgileri().SIRKOD});
        return result;
    };
    declaration.offersDesign = false;
    declaration.exportName = QStringLiteral("Ürün Palet Reçeleri");
    declaration.exportButtonCaption = {};
    return declaration;
}

QWidget* createRecipeList(session::FormContext& context) {
    auto* list = new report_form::ReportForm(context, recipeListDeclaration());
    auto openEntry = [&context, list](bool existing) {
        const QVariantMap row = existing ? currentRecipeRow(list) : QVariantMap{};
        context.forms().open(QString::fromLatin1(kRecipeEntryClass), recipeRequest(existing, row));
    };
    browse::addKeyedAction(list, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
                           [openEntry] { openEntry(false); });
    browse::addKeyedAction(list, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D,
                           [openEntry] { openEntry(true); });
    browse::addKeyedAction(list, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I,
                           [openEntry] { openEntry(true); });
    list->grid()->addActions(list->actions());
    return list;
}

QWidget* createRecipeEntry(session::FormContext& context, const std::any& request) {
    const auto* typed = std::any_cast<session::UGFatura_>(&request);
    return new Tpaletrecetegirisi(context, typed ? *typed : session::UGFatura_{});
}

}  // namespace zitra::weighing
