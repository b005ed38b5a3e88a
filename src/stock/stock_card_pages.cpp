// The stock card's pages: the definition page with its group rows, the summary with the opening quantities,
// the barcodes, features, statement, recipes and scale data.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

#include "format/masks.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "stock/item_movements_grid.h"
#include "stock/stock_card_form.h"
#include "stock/stock_card_form_parts.h"
#include "stock/stock_card_groups.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

using card_form::FieldKind;
using card_parts::kGroupColumns;
using card_parts::number;
using ui::onKey;

// Reads one text per row. first() gives the value of the first key of the row map, not of the
// first column in the SELECT, so the query should name a single column.
QStringList column(db::Database& db, const QString& sql, const QVariantList& params) {
    QStringList values;
    for (const auto& row : db.rows(sql, params)) values.append(row.first().toString());
    return values;
}

using format::kPriceMask;

}  // namespace

QWidget* StockCardForm::buildBarcodePage() {
    auto* barcodes = new QWidget(this);
    QList<QWidget*> barcodeFields;
    // The columns run from BARKODU1 to BARKODU10, and wireKeys looks the fields up by the same
    // names. BARKODU without a number is a separate field on the definition page.
    for (int i = 1; i <= 10; ++i) {
        auto* field = new QLineEdit(barcodes);
        bind(QStringLiteral("BARKODU%1").arg(i), field);
        barcodeFields.append(field);
    }
    ui::Column{barcodeFields[0],
               barcodeFields[1],
               barcodeFields[2],
               barcodeFields[3],
               barcodeFields[4],
               barcodeFields[5],
               barcodeFields[6],
               barcodeFields[7],
               barcodeFields[8],
               barcodeFields[9],
               ui::st}
        .attachTo(barcodes);
    return barcodes;
}

QWidget* StockCardForm::buildFeaturesPage() {
    auto* features = new QTextEdit(this);
    // Keeps pasted formatting out, so the notes hold plain text only.
    features->setAcceptRichText(false);
    bind(QStringLiteral("STOKOZELIK"), features);
    return features;
}

// Nothing is listed while the page is being built. The button reads the company and the code field
// at the moment of the click, so it lists the card then shown, and a later change of card needs
// another click.
QWidget* StockCardForm::buildStatementPage() {
    statement_ = new ItemMovementsGrid(this);
    auto* listStatement = new QPushButton(QStringLiteral("Hareketleri Listele"), this);
    listStatement->setObjectName(QStringLiteral("HareketleriListele"));
    ui::connect(listStatement, &QPushButton::clicked, this, [this] {
        statement_->list(*this->ctx().database(), this->ctx().sirketBilgileri().SIRKOD, codeField()->text(),
                         MovementList::CardStatement);
    });
    auto* statementPage = new QWidget(this);
    ui::Column{ui::Row{listStatement, ui::st}, statement_}.attachTo(statementPage);
    return statementPage;
}

// Starts with 11 columns and no rows. The order of the captions fixes the column numbers, so code
// that fills the grid has to follow it. Cells cannot be edited by the user.
QTableWidget* StockCardForm::buildRecipeGrid() {
    auto* grid = new QTableWidget(0, 11, this);
    grid->setObjectName(QStringLiteral("recipeGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalHeaderLabels({"Reçete Kodu", "Reçete Adı", "Hammade Kodu", "Hammade Adı", "KDV",
                                     "Miktar", "Birim", "Birim Fiyat", "Tutar", "Depo Kodu", "Depo Adı"});
    return grid;
}

QWidget* StockCardForm::buildScalePage() {
    auto* scale = new QWidget(this);
    auto* plu = new QLineEdit(scale);
    bind(QStringLiteral("Pluno"), plu);
    auto* shelfLife = new QLineEdit(scale);
    bind(QStringLiteral("Rafomru"), shelfLife);
    auto* tare = new QLineEdit(scale);
    bind(QStringLiteral("Dara"), tare);
    auto* department = new QComboBox(scale);
    // Editable, so a department code that is not in the list can still be entered. The list is
    // read once, when the page is built, and a department added later does not appear in it by
    // itself.
    department->setEditable(true);
    department->addItems(column(*ctx().database(),
                                QStringLiteral("SELECT KODU FROM deprtman WHERE SIRKOD = ? ORDER BY KODU"),
                                {ctx().sirketBilgileri().SIRKOD}));
    // The mixed-case column names must match the spelling used in wireKeys, which finds these four
    // fields by them.
    bind(QStringLiteral("Departmankodu"), department);
    ui::Group{"Tartılabilir Mamüller İçin",
              {ui::Form{"PLU No", plu, ui::br, "Raf Ömrü", shelfLife, ui::br, "Dara", tare, ui::br,
                        "Departman", department}}}
        .attachTo(scale);
    return scale;
}

// Creates and binds all fields of the page, then lays them out in one nested expression. The two
// helpers below make a field and bind it in one step, so they can be called right inside the
// layout; later steps get the fields back by column name through fieldOf.
QWidget* StockCardForm::buildDefinitionPage() {
    auto* page = new QWidget(this);
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    // Number is the default kind, so a column holding text has to pass FieldKind::Text, as ADI and
    // BEDEN_KODU do.
    const auto edit = [&](const QString& column, FieldKind kind = FieldKind::Number) {
        auto* field = new QLineEdit(page);
        bind(column, field, kind);
        return field;
    };
    const auto choice = [&](const QString& column, const QStringList& items) {
        auto* box = new QComboBox(page);
        box->setEditable(true);
        // The empty first item lets the user choose no value; being editable, the box also takes a
        // value the list lacks.
        box->addItem(QString());
        box->addItems(items);
        bind(column, box);
        return box;
    };
    // Read once and shared by the three unit boxes. Here column is the helper function above,
    // whereas inside edit and choice the same name is their parameter.
    const QStringList units =
        column(db, QStringLiteral("SELECT ADI FROM birim WHERE SIRKOD = ? ORDER BY ADI"), {company});
    // Unlike the units, the measures are not limited to the company; the eight dimension rows
    // share this one list.
    const QStringList measures =
        column(db, QStringLiteral("SELECT ACIKLAMA FROM olcubirimler ORDER BY ACIKLAMA"), {});
    auto* name = edit(QStringLiteral("ADI"), FieldKind::Text);
    name->setToolTip(QStringLiteral("Kayıt Malzemleri Çağırmak İçin F11 Basınız"));
    // Lets eventFilter see the focus entering this field, for the scale defaults, and its F11 key.
    name->installEventFilter(this);
    // Capitals the Turkish way, as the searches raise what is typed: "Limon" is "LİMON".
    ui::connect(name, &QLineEdit::editingFinished, this, [this, name] {
        // Runs when editing ends and not at each key, so the cursor does not jump while typing.
        // The text is set only if it differs, because setText also moves the cursor and clears the
        // undo history. The panel is updated in both cases.
        const QString upper = format::toUpperTurkish(name->text());
        if (upper != name->text())
            name->setText(upper);
        namePanel_->setText(upper);
    });
    QWidget* groupRows[3];
    // Built ahead of the layout, which takes each row as a single widget. This also fills
    // groupEdits_ and groupLists_ for levels 0 to 2.
    for (int level = 0; level < 3; ++level) groupRows[level] = buildGroupRow(page, level);
    auto* barcode = new QPushButton(QStringLiteral("Barkod"), page);
    barcode->setObjectName(QStringLiteral("Barkod"));
    ui::connect(barcode, &QPushButton::clicked, this, [this] { generateBarcode(); });
    QLineEdit* fdtarih = dateField(QStringLiteral("FDTARIH"));
    // The date is for display only; the user cannot type into it.
    fdtarih->setReadOnly(true);
    const auto dimension = [&](const char* column) { return edit(QString::fromLatin1(column)); };
    // A unit's and a measure's list is as wide as its longest name: the rows they share with their
    // quantities would squeeze them to a few pixels.
    const auto wideEnough = [](QComboBox* box) {
        // At least 6 characters: with ADET and KOLI the width stays at 6, with KILOGRAM it becomes
        // 8. The empty first item does not matter.
        qsizetype longest = 6;
        for (int i = 0; i < box->count(); ++i) longest = std::max(longest, box->itemText(i).size());
        // With this policy the box takes its width from the minimum contents length set next, so
        // that call has no use without this one.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(int(longest));
        return box;
    };
    // Binds the measure beside a dimension: EN gets EN_OLCU. The wider box is returned so it can
    // go straight into the form.
    const auto measure = [&](const char* column) {
        return wideEnough(choice(QString::fromLatin1(column) + QStringLiteral("_OLCU"), measures));
    };
    auto* dimensions = new QWidget(page);
    // Each row is a caption, the dimension's number and its measure. A braced list is evaluated
    // from left to right, so the fields are created in the order they are read here.
    ui::Form{"En",
             dimension("EN"),
             measure("EN"),
             ui::br,
             "Boy",
             dimension("BOY"),
             measure("BOY"),
             ui::br,
             "Yükseklik",
             dimension("YUKSEKLIK"),
             measure("YUKSEKLIK"),
             ui::br,
             "Alan",
             dimension("ALAN"),
             measure("ALAN"),
             ui::br,
             "Net  Hacim",
             dimension("NETHACIM"),
             measure("NETHACIM"),
             ui::br,
             "Brüt Hacim",
             dimension("BURUTHACIM"),
             measure("BURUTHACIM"),
             ui::br,
             "Net Ağırlık",
             dimension("NETAGIRLIK"),
             measure("NETAGIRLIK"),
             ui::br,
             "Bürüt Ağırlık",
             dimension("BURUTAGIRLIK"),
             measure("BURUTAGIRLIK")}
        .attachTo(dimensions);
    // Go by the captions here, since several column names suggest something else: RENK_KODU holds
    // Aktif or Pasif while BEDEN_KODU is the colour code, REZERV is the profit rate,
    // alternatifstok1 the shelf name, and SONSATISFIYATI and SONALISFIYATI are labour prices. In
    // the price rows the first field is the price without KDV and the second the price including
    // it: SFIYAT1 beside SFIYAT1TEMP, USDALIS beside ALISFIYAT.
    ui::Column{
        ui::Row{"Stok Kodu", codeField(), proposalLabel(), "Stok Adı", name},
        ui::Row{ui::Form{"Kdv %",
                         edit("KDV"),
                         ui::br,
                         "KDV  Durum",
                         choice("KDVD", {"Dahil", "Haric"}),
                         ui::br,
                         "ÖTV Oranı %",
                         edit("OTV"),
                         ui::br,
                         "İskonto %",
                         edit("ISKONTO"),
                         ui::br,
                         "Kritik Stok",
                         edit("KRITIKSTOK"),
                         ui::br,
                         "Alış İskonto %",
                         edit("ALISISKONTO"),
                         ui::br,
                         "Barkodu",
                         edit("BARKODU"),
                         barcode,
                         ui::br,
                         "Özel Kodu",
                         edit("OZELKODU"),
                         ui::br,
                         "Renk Kodu",
                         edit("BEDEN_KODU", FieldKind::Text),
                         ui::br,
                         "Raf Adı",
                         edit("alternatifstok1", FieldKind::Text),
                         ui::br,
                         "Grup Kodu 1",
                         groupRows[0],
                         ui::br,
                         "Grup Kodu 2",
                         groupRows[1],
                         ui::br,
                         "Grup Kodu 3",
                         groupRows[2],
                         ui::br,
                         "Tedarikçi Firma",
                         edit("URETICIKODU"),
                         ui::br,
                         "Telif  Sahibi",
                         edit("ICERIK", FieldKind::Text),
                         ui::br,
                         "Malzeme Tipi",
                         choice("STOKTIP_ADI",
                                column(db, "SELECT ACIKLAMA FROM malzemetip ORDER BY ACIKLAMA", {})),
                         ui::br,
                         "Stok Kodu (2 )",
                         edit("alternatifstok4", FieldKind::Text)},
                ui::Column{ui::Group{"Birimler",
                                     {ui::Form{"Ana Birim", choice("BIRIM", units), ui::br, "2  Birim",
                                               choice("2BIRIM", units), "Birim Miktar", edit("2BIRIMMIKTAR"),
                                               ui::br, "3  Birim", choice("3BIRIM", units), "Birim Miktar",
                                               edit("3BIRIMMIKTAR")}}},
                           ui::Group{"Fiyat Bilgisi",
                                     {ui::Form{"",
                                               "KDV'siz",
                                               "KDV Dahil",
                                               ui::br,
                                               "Alış Fiyatı",
                                               edit("USDALIS"),
                                               edit("ALISFIYAT"),
                                               ui::br,
                                               "Satış Fiyatı 1",
                                               edit("SFIYAT1"),
                                               edit("SFIYAT1TEMP"),
                                               ui::br,
                                               "Satış Fiyatı 2",
                                               edit("SFIYAT2"),
                                               edit("SFIYAT2TEMP"),
                                               ui::br,
                                               "Satış Fiyatı 3",
                                               edit("SFIYAT3"),
                                               edit("SFIYAT3TEMP"),
                                               ui::br,
                                               "Kar Oranı %",
                                               edit("REZERV")}}},
                           ui::Form{"Ort Alış Fiyatı", edit("ORTALISFIYATI"), ui::br, "Ort Satış  Fiyatı",
                                    edit("ORTSATISFIYATI"), ui::br, "Durumu",
                                    choice("RENK_KODU", {"Aktif", "Pasif"}), ui::br, "S.F.D.Tarihi", fdtarih,
                                    ui::br, "Fason İşçilik Fiyatı", edit("SONSATISFIYATI"), ui::br,
                                    "Bahçe İşçilik Fiyatı", edit("SONALISFIYATI")},
                           ui::st},
                ui::Column{ui::Group{"Boyutlar", {dimensions}}, ui::st}}}
        .attachTo(page);
    // The unit boxes are created inside the layout above, so they are widened afterwards. The cast
    // holds because choice binds a QComboBox to these columns.
    for (const char* unit : {"BIRIM", "2BIRIM", "3BIRIM"})
        wideEnough(static_cast<QComboBox*>(fieldOf(QString::fromLatin1(unit))));
    // The user enters sale prices with KDV in the TEMP fields; those without KDV and the two
    // averages are only shown. USDALIS is not in this list and stays editable. The cast needs
    // these columns to be bound to line edits.
    for (const char* readOnly : {"SFIYAT1", "SFIYAT2", "SFIYAT3", "ORTALISFIYATI", "ORTSATISFIYATI"})
        static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(readOnly)))->setReadOnly(true);
    // The mask is set by column name, so the fields have to be bound already. REZERV stands in the
    // same price group but is a percentage and gets no price mask.
    for (const char* price :
         {"USDALIS", "ALISFIYAT", "SFIYAT1", "SFIYAT1TEMP", "SFIYAT2", "SFIYAT2TEMP", "SFIYAT3",
          "SFIYAT3TEMP", "ORTALISFIYATI", "ORTSATISFIYATI", "SONSATISFIYATI", "SONALISFIYATI"})
        setDisplayMask(QString::fromLatin1(price), kPriceMask);
    return page;
}

// One group level: code edit, pick button and name list. The bound column holds the value, and the
// list is a second view of it: a change of the edit's text selects the matching name, and a name
// chosen by the user is written to the column. `level` runs from 0 to 2 and indexes kGroupColumns,
// groupEdits_ and groupLists_.
QWidget* StockCardForm::buildGroupRow(QWidget* page, int level) {
    const QString column = QString::fromLatin1(kGroupColumns[level]);
    auto* row = new QWidget(page);
    auto* code = new QLineEdit(row);
    code->setMaximumWidth(70);
    bind(column, code, FieldKind::Number);
    auto* picker = new QPushButton(QStringLiteral("..."), row);
    picker->setObjectName(column + QStringLiteral("Sec"));
    // Clicking the button leaves the focus where it is, so the click does not set off the refresh
    // that eventFilter runs when a group field is left.
    picker->setFocusPolicy(Qt::NoFocus);
    picker->setMaximumWidth(30);
    auto* list = new QComboBox(row);
    list->setObjectName(column + QStringLiteral("Liste"));
    list->setMinimumWidth(160);
    // Kept so that wireKeys can chain these widgets and eventFilter can recognise them by pointer.
    groupEdits_[level] = code;
    groupLists_[level] = list;
    ui::connect(picker, &QPushButton::clicked, this, [this, level] { pickGroup(level); });
    // Any key typed into the code edit opens the pick list: group codes are chosen, not typed.
    ui::connect(code, &QLineEdit::textEdited, this, [this, code, level] {
        {
            // Without the block, undo() would emit textEdited and run this handler again. The
            // inner braces end the block before the pick list opens.
            const QSignalBlocker block(code);  // undoing is an edit of its own
            code->undo();
        }
        // Signals are on again here, so a code put into the edit from now on emits textChanged and
        // the list follows it.
        pickGroup(level);
    });
    // textChanged also fires when code sets the text, as on loading a card, so the list follows
    // then too. No loop arises, because showGroup selects with the list's signals blocked.
    ui::connect(code, &QLineEdit::textChanged, this,
                [this, list, column] { showGroup(list, number(value(column))); });
    // activated is emitted only for a choice made by the user, not when showGroup selects an item,
    // so the column is written only on a real choice.
    ui::connect(list, &QComboBox::activated, this,
                [this, list, column] { setValue(column, shownGroup(list)); });
    // The casts give both entries the same type, which a braced list in a range-for needs. The
    // event filter is for the focus leaving the field; Delete and F11 are wired here directly and
    // act alike in the edit and the list.
    for (QWidget* field : {static_cast<QWidget*>(code), static_cast<QWidget*>(list)}) {
        field->installEventFilter(this);
        onKey(field, Qt::Key_Delete, [this, level] { clearGroup(level); });
        onKey(field, Qt::Key_F11, [this, level] { pickGroup(level); });
    }
    ui::Row{code, picker, list}.attachTo(row);
    // Without its own margins the row lines up in the form like a single field.
    row->layout()->setContentsMargins(0, 0, 0, 0);
    return row;
}

QWidget* StockCardForm::buildSummaryPage() {
    auto* page = new QWidget(this);
    // All figures made by this helper are read-only; on this page the user can change only the
    // opening quantities in the grid.
    const auto shown = [&](const char* column) {
        auto* field = new QLineEdit(page);
        field->setReadOnly(true);
        bind(QString::fromLatin1(column), field, FieldKind::Number);
        return field;
    };
    // A single column for the quantity; grid row i belongs to lines_[i], and a row past the end of
    // lines_ stands for a line not begun yet.
    openingGrid_ = new QTableWidget(0, 1, page);
    openingGrid_->setObjectName(QStringLiteral("stkdett"));
    openingGrid_->setHorizontalHeaderLabels({QStringLiteral("Miktar")});
    openingGrid_->verticalHeader()->hide();
    // cellChanged fires for changes made by code as well as by the user, so filling the grid with
    // its signals on would run this handler and date the lines today.
    ui::connect(openingGrid_, &QTableWidget::cellChanged, this, [this](int row, int) {
        const auto quantity = format::parseNumber(openingGrid_->item(row, 0)->text());
        // Text that is not a number leaves the line as it was.
        if (!quantity)
            return;
        // With two lines and three grid rows, a number typed in row 2 appends the third line,
        // which the next statements then address as lines_[2]. This holds only while the grid has
        // at most one row more than lines_.
        if (row >= lines_.size())
            lines_.append(newOpeningLine(*quantity, ctx().clock().today()));
        // Changing the quantity also moves the line's date to today. The TEMP values are not
        // touched, so the next save still sees what was counted before.
        lines_[row].insert(QStringLiteral("MIKTAR"), *quantity);
        lines_[row].insert(QStringLiteral("FISTAR"), ctx().clock().today());
        // An entry in the last row redraws the grid from lines_; changes in the rows above need no
        // redraw.
        if (row == openingGrid_->rowCount() - 1)
            showOpeningLines();
    });
    // Created ahead of the layout because the masks below look them up by column. The quantity
    // fields in the form have no price mask.
    const QList<QWidget*> valueTotals{shown("DEVREDENTUTARDVZ"), shown("GIRISLERINTUTARIDVZ"),
                                      shown("CIKISLARINTUTARIDVZ")};
    for (const char* total : {"DEVREDENTUTARDVZ", "GIRISLERINTUTARIDVZ", "CIKISLARINTUTARIDVZ"})
        setDisplayMask(QString::fromLatin1(total), kPriceMask);
    ui::Column{ui::Group{"Stok Bakiye Durumu",
                         {ui::Form{"Devir", shown("DEVREDEN"), ui::br, "Girişler", shown("GIRMIK"), ui::br,
                                   "Çıkışlar", shown("CIKMIK"), ui::br, "Bakiye", shown("MEVCUT"), ui::br,
                                   "Döviz Tutarları", valueTotals[0], valueTotals[1], valueTotals[2]}}},
               ui::Group{"Devir Miktarı", {openingGrid_}}}
        .attachTo(page);
    return page;
}

}  // namespace zitra::stock
