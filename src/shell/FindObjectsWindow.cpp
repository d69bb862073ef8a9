// The "Find Objects" window: the query's fields, the count and Select.
#include "FindObjectsWindow.h"

#include "KestrelMessage.h"
#include "MapObject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kestrel {

namespace {

QString ObjectsText(int count) {
    return count == 1 ? QStringLiteral("1 object") : QStringLiteral("%1 objects").arg(count);
}

} // namespace

TFindObjectsWindow::TFindObjectsWindow(TEditor& editor, QWidget* parent)
    : QDialog(parent), FEditor(editor) {
    setObjectName(QStringLiteral("FindObjectsForm"));
    setWindowTitle(QStringLiteral("Find Objects"));
    setModal(false);

    FKind = new QComboBox(this);
    FKind->setObjectName(QStringLiteral("KindBox"));
    // Each entry carries its kind number as item data. Query() and FillProperties() read that data
    // and not the label or the row.
    FKind->addItem(QStringLiteral("Any kind"), TObjectQuery::AnyKind);
    for (int kind = okTeleport; kind <= okAreaWaterIllusion; ++kind)
        FKind->addItem(KindNameOf(kind), kind);
    FProperty = new QComboBox(this);
    FProperty->setObjectName(QStringLiteral("PropertyBox"));
    FValue = new QSpinBox(this);
    FValue->setObjectName(QStringLiteral("ValueEdit"));
    FValue->setRange(0, 65535);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kind"), FKind);
    form->addRow(QStringLiteral("Property"), FProperty);
    form->addRow(QStringLiteral("Value"), FValue);

    FCount = new QLabel(this);
    FCount->setObjectName(QStringLiteral("MatchCount"));
    FSelect = new QPushButton(QStringLiteral("Select"), this);
    FSelect->setObjectName(QStringLiteral("SelectButton"));
    FSelect->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FCount, 1);
    buttons->addWidget(FSelect);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Fills the list and the first count by hand, before any signal is connected. It has to come
    // after FCount is made, because the chain of calls ends in UpdateCount(), which writes to that
    // label.
    FillProperties();
    connect(FKind, &QComboBox::currentIndexChanged, this, [this] { FillProperties(); });
    connect(FProperty, &QComboBox::currentIndexChanged, this, [this] { PropertyChosen(); });
    connect(FValue, &QSpinBox::valueChanged, this, [this] { UpdateCount(); });
    connect(FSelect, &QPushButton::clicked, this, [this] { SelectMatches(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The callback captures this window, so the subscription is kept in FChanges and cancelled in
    // the destructor. A hidden window skips the search, and Open() makes up for it.
    FChanges = FEditor.Changed.Subscribe([this](TChanges what) {
        if ((what & (chMapView | chHistory)) && isVisible())
            UpdateCount();
    });
}

TFindObjectsWindow::~TFindObjectsWindow() {
    FChanges.Cancel();
}

void TFindObjectsWindow::Open() {
    show();
    raise();
    activateWindow();
    // Changes that came while the window was hidden were not counted, so the label may be stale
    // until this call. It runs after show().
    UpdateCount();
}

TObjectQuery TFindObjectsWindow::Query() const {
    TObjectQuery query;
    query.Kind = FKind->currentData().toInt();
    query.Property = FProperty->currentData().toInt();
    query.Value = FValue->value();
    return query;
}

void TFindObjectsWindow::FillProperties() {
    const int kind = FKind->currentData().toInt();
    // On the first call the box is still empty and its data invalid. A plain toInt() would then
    // give 0, which is a real property, so the choice falls back to AnyProperty.
    const int chosen = FProperty->currentData().isValid() ? FProperty->currentData().toInt()
                                                          : TObjectQuery::AnyProperty;
    // One bit per property, with bit number equal to property number. For any kind the lowest
    // PropCount bits are set: a PropCount of 5 would give binary 11111.
    const uint32_t mask =
        kind == TObjectQuery::AnyKind ? (1u << PropCount) - 1 : KindPropMask(kind);
    // Clearing and refilling would emit currentIndexChanged several times and run PropertyChosen()
    // on a half-built list. When the old choice is not found, findData() gives -1 and the max()
    // turns that into row 0, "Any property".
    const QSignalBlocker blocker(FProperty);
    FProperty->clear();
    FProperty->addItem(QStringLiteral("Any property"), TObjectQuery::AnyProperty);
    for (int prop = 0; prop < PropCount; ++prop)
        if ((mask >> prop) & 1u)
            FProperty->addItem(QString::fromLatin1(PropInfo(prop).Name), prop);
    // The property stays chosen when the new kind has it too.
    FProperty->setCurrentIndex(std::max(0, FProperty->findData(chosen)));
    // Called directly because the blocker has kept the box from announcing its new choice.
    PropertyChosen();
}

void TFindObjectsWindow::PropertyChosen() {
    const int prop = FProperty->currentData().toInt();
    const bool any = prop == TObjectQuery::AnyProperty;
    FValue->setEnabled(!any);
    if (!any) {
        // Narrowing the range clamps the value, so 300 becomes 255 under a maximum of 255, and
        // that would emit valueChanged. With the signal blocked the objects are counted once,
        // below.
        const QSignalBlocker blocker(FValue);
        FValue->setRange(PropInfo(prop).Min, PropInfo(prop).Max);
    }
    UpdateCount();
}

void TFindObjectsWindow::UpdateCount() {
    FCount->setText(ObjectsText(int(FindObjects(FEditor.Map, Query()).size())));
}

void TFindObjectsWindow::SelectMatches() {
    // The query is built anew from the fields at the click, not kept from the last count.
    RunGuarded(this, [this] { FEditor.SelectMatchingObjects(Query()); });
}

} // namespace kestrel
