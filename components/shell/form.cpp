#include "components/shell/form.h"

#include "components/controls/dialog_keys.h"
#include "components/controls/handler_host.h"
#include "components/controls/standard_components.h"
#include "components/stored/resource_lookup.h"
#include "components/stored/stored_font.h"
#include "components/stored/stored_property.h"
#include "core/string_table.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace race {
namespace {

// value × numerator / denominator, rounded half away from zero: −11 × 120 / 96 = −13.75 → −14.
int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long magnitude = (2 * std::llabs(product) + denominator) / (2LL * denominator);
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

// The scroll area's own Tab handling scrolls the new focus into view with a margin of 50
// pixels; the window does it its own way on every focus change (TForm::ScrollInView).
class ContentScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Scrolls one axis so that [start, start + length) of the view's coordinates comes into the
// view [0, view); a control larger than the view shows its left or top part.
void ScrollAxisInView(QScrollBar& bar, int start, int length, int view) {
  if (start < 0) {
    bar.setValue(bar.value() + start);
  } else if (start + length > view) {
    bar.setValue(bar.value() + std::min(start, start + length - view));
  }
}

// A screen reader meets the window as a frame, named by the application (TApplication).
QAccessibleInterface* FormAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TForm::staticMetaObject.className())) return nullptr;
  auto* form = qobject_cast<TForm*>(object);
  return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

void InstallFormAccessibility() {
  [[maybe_unused]] static const bool installed = [] {
    QAccessible::installFactory(FormAccessibleFactory);
    return true;
  }();
}

void Require(const QString& name, const StoredValue& value, const char* supported) {
  const QString& given = StoredAs<Identifier>(name, value).name;
  if (given != QLatin1String(supported)) {
    throw Exception(name.toStdString() + " " + given.toStdString() + " not supported");
  }
}

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent), scroll_area_(new ContentScrollArea(this)), content_(new QWidget) {
  InstallFormAccessibility();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_area_);
  scroll_area_->setFrameShape(QFrame::NoFrame);
  scroll_area_->setFocusPolicy(Qt::NoFocus);
  scroll_area_->setWidgetResizable(true);  // at least the viewport's size, at least the extent
  scroll_area_->viewport()->setBackgroundRole(QPalette::Window);
  scroll_area_->setWidget(content_);
  setAutoFillBackground(true);
  outer_size_ = size();
  ApplyWindowFlags();
  ApplyColors();
}

QString TForm::ClassName() const {
  const QString name = QString::fromLatin1(metaObject()->className());
  const qsizetype separator = name.lastIndexOf(u"::");
  return separator < 0 ? name : name.mid(separator + 2);
}

void TForm::InitFromResource(const ResourceLookup& resources) {
  InitFromResource(resources, StandardComponents());
}

void TForm::InitFromResource(const ResourceLookup& resources, const ComponentRegistry& components) {
  const QString class_name = ClassName();
  const std::optional<QByteArray> stream = resources.Find(class_name.toUpper());
  if (!stream) throw Exception(FormatStr(StringId::SResNotFound, {class_name.toStdString()}));
  components_ = FormReader(*this, components).Read(*stream);
  ApplyTabOrder();
  ScaleAtLoad();
  for (const ReadComponent& read : components_)
    read.component.persistent->Loaded();
  WatchComponents();
  UpdateScrollExtent();
  InstallDialogKeys(this);
  RunOnCreate();
}

void TForm::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == u"Left" || name == u"Top" || name == u"Width" || name == u"Height") {
    const auto pixels = static_cast<int>(StoredAs<std::int64_t>(name, value));
    if (name == u"Left") move(pixels, y());
    if (name == u"Top") move(x(), pixels);
    if (name == u"Width") outer_size_.setWidth(pixels);
    if (name == u"Height") outer_size_.setHeight(pixels);
    resize(outer_size_);  // the frame is not known before the window is shown: FitOuterSize
  } else if (name == u"Caption") {
    setWindowTitle(StoredAs<QString>(name, value));
  } else if (name == u"BorderStyle") {
    Require(name, value, "bsSizeable");
  } else if (name == u"BorderIcons") {
    const QStringList& icons = StoredAs<IdentifierSet>(name, value).names;
    for (const QString& icon : icons) {
      if (icon != u"biSystemMenu" && icon != u"biMinimize" && icon != u"biMaximize") {
        throw Exception("BorderIcons " + icon.toStdString() + " not supported");
      }
    }
    system_menu_ = icons.contains(u"biSystemMenu");
    minimize_box_ = icons.contains(u"biMinimize");
    maximize_box_ = icons.contains(u"biMaximize");
    ApplyWindowFlags();
  } else if (name == u"Color") {
    const std::optional<TColor> color = ColorFromName(StoredAs<Identifier>(name, value).name);
    if (!color) ThrowInvalidPropertyValue(name);
    color_ = *color;
    ApplyColors();
  } else if (IsStoredFontProperty(name)) {
    SetStoredFontProperty(*this, name, value);
  } else if (name == u"OldCreateOrder") {
    if (StoredAs<bool>(name, value)) throw Exception("OldCreateOrder True not supported");
  } else if (name == u"Position") {
    Require(name, value, "poDesigned");
  } else if (name == u"PixelsPerInch") {
    stored_pixels_per_inch_ = static_cast<int>(StoredAs<std::int64_t>(name, value));
  } else if (name == u"TextHeight") {
    stored_text_height_ = static_cast<int>(StoredAs<std::int64_t>(name, value));
  } else {
    ThrowNoSuchProperty(name);
  }
}

void TForm::SetStoredEvent(const QString& name, TNotifyEvent handler) {
  if (name != u"OnCreate") return TPersistent::SetStoredEvent(name, std::move(handler));
  on_create_ = std::move(handler);
}

QWidget* TForm::ComponentParent() {
  return content_;
}

TNotifyEvent TForm::FindMethod(const QString& name) const {
  return methods_.value(name);
}

void TForm::BindComponent(const QString& name, QWidget* component) {
  const auto field = fields_.constFind(name);
  if (field != fields_.constEnd()) (*field)(component);
}

int TForm::LogicalPixelsPerInch() const {
  return qRound(screen()->logicalDotsPerInchY());
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      ScrollInView(*static_cast<QWidget*>(watched));
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      UpdateScrollExtent();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The native window stands from now on; a window manager frames it only once it is mapped.
  if (!frame_ && isWindow()) {
    frame_.emplace(*this, [this] { FitOuterSize(); });
    QMetaObject::invokeMethod(
        this, [this] { FitOuterSize(); }, Qt::QueuedConnection);
  }
}

void TForm::changeEvent(QEvent* event) {
  // A new scheme re-resolves the palette: the window's colour follows it.
  if (event->type() == QEvent::PaletteChange) ApplyColors();
  // A frame that came while the window was maximized or minimized fits on its return.
  if (event->type() == QEvent::WindowStateChange && frame_) {
    QMetaObject::invokeMethod(
        this, [this] { FitOuterSize(); }, Qt::QueuedConnection);
  }
  QWidget::changeEvent(event);
}

void TForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (system_menu_) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimize_box_) flags |= Qt::WindowMinimizeButtonHint;
  if (maximize_box_) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
}

void TForm::ApplyColors() {
  const QColor color = ColorOf(color_, QApplication::palette());
  if (palette().color(QPalette::Window) == color) return;
  QPalette own = palette();  // its own roles stay own, every other role follows the scheme
  own.setColor(QPalette::Window, color);
  setPalette(own);
}

void TForm::ApplyTabOrder() {
  std::vector<const ReadComponent*> stops;
  for (const ReadComponent& read : components_) {
    if (read.tab_order) stops.push_back(&read);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const ReadComponent* a, const ReadComponent* b) {
    return *a->tab_order < *b->tab_order;
  });
  // Qt 6.4 leaves the chain unchanged when the first of the pair is the last widget before the
  // window that can take the focus; a marker at the end of the chain, gone afterwards, keeps
  // every pair away from that case.
  QWidget end_marker(content_);
  end_marker.setFocusPolicy(Qt::ClickFocus);
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->component.widget, stops[i]->component.widget);
  }
}

void TForm::ScaleAtLoad() {
  if (stored_pixels_per_inch_ <= 0 || stored_text_height_ <= 0) return;
  const int pixels_per_inch = LogicalPixelsPerInch();
  if (pixels_per_inch != stored_pixels_per_inch_ && font().pixelSize() > 0) {
    QFont scaled = font();
    scaled.setPixelSize(
        MulDivRounded(scaled.pixelSize(), pixels_per_inch, stored_pixels_per_inch_));
    setFont(scaled);
  }
  // The height of "0" is that of one line of the font, whatever the digit's own shape.
  const int measured = QFontMetrics(font()).height();
  if (measured != stored_text_height_) ScaleComponents(measured, stored_text_height_);
}

void TForm::ScaleComponents(int measured, int stored) {
  for (const ReadComponent& read : components_) {
    QWidget* widget = read.component.widget;
    const QRect box = widget->geometry();
    const int left = MulDivRounded(box.x(), measured, stored);
    const int top = MulDivRounded(box.y(), measured, stored);
    const int right = MulDivRounded(box.x() + box.width(), measured, stored);
    const int bottom = MulDivRounded(box.y() + box.height(), measured, stored);
    widget->setGeometry(left, top, right - left, bottom - top);
  }
}

void TForm::WatchComponents() {
  for (const ReadComponent& read : components_)
    read.component.widget->installEventFilter(this);
}

void TForm::ScrollInView(const QWidget& control) {
  const QRect box(control.mapTo(scroll_area_->viewport(), QPoint(0, 0)), control.size());
  const QSize view = scroll_area_->viewport()->size();
  ScrollAxisInView(*scroll_area_->horizontalScrollBar(), box.x(), box.width(), view.width());
  ScrollAxisInView(*scroll_area_->verticalScrollBar(), box.y(), box.height(), view.height());
}

void TForm::UpdateScrollExtent() {
  QSize extent(0, 0);
  for (const ReadComponent& read : components_) {
    const QWidget* widget = read.component.widget;
    if (widget->parentWidget() != content_ || widget->isHidden()) continue;
    const QRect box = widget->geometry();
    extent = extent.expandedTo(QSize(box.x() + box.width(), box.y() + box.height()));
  }
  content_->setMinimumSize(extent);
}

void TForm::FitOuterSize() {
  if (windowState() != Qt::WindowNoState) return;
  const QMargins frame = frame_->Margins();
  if (frame == fitted_frame_) return;
  fitted_frame_ = frame;
  frame_->ResizeClient(outer_size_.shrunkBy(frame));
}

void TForm::RunOnCreate() {
  if (!on_create_) return;
  try {
    on_create_(this);
  } catch (...) {
    // Reported, and the window goes on loading; without a host the caller gets the error.
    HandlerHost* host = CurrentHandlerHost();
    if (host == nullptr) throw;
    host->ReportError(std::current_exception(), this);
  }
}

}  // namespace race
