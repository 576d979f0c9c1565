/*
 * Applies the Font.* stored properties to a widget by name. Each setter copies the widget's
 * current font or palette, changes one attribute and sets it back, so the properties add up in any
 * order. StoredAs throws when a value has the wrong kind, and an unknown Font.* name throws as a
 * missing property.
 */
#include "components/stored/stored_font.h"

#include "components/look/classic_colors.h"
#include "components/stored/stored_property.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <limits>

namespace race {
namespace {

void SetHeight(QWidget& widget, const QString& name, std::int64_t height) {
  // Font.Height = -11 becomes a pixel size of 11; zero and positive heights are refused.
  if (height >= 0) {
    ThrowInvalidPropertyValue(name, "only negative character heights are supported");
  }
  if (-height > std::numeric_limits<int>::max()) {
    ThrowInvalidPropertyValue(name);
  }
  QFont font = widget.font();
  font.setPixelSize(static_cast<int>(-height));
  widget.setFont(font);
}

void SetStyle(QWidget& widget, const QString& name, const IdentifierSet& styles) {
  // Each of the four attributes is set from the list, so a flag missing from it is cleared: []
  // gives plain text.
  QFont font = widget.font();
  font.setBold(styles.names.contains(QStringLiteral("fsBold")));
  font.setItalic(styles.names.contains(QStringLiteral("fsItalic")));
  font.setUnderline(styles.names.contains(QStringLiteral("fsUnderline")));
  font.setStrikeOut(styles.names.contains(QStringLiteral("fsStrikeOut")));
  // Validation runs before setFont, so a set with an unknown name leaves the font unchanged, and
  // that name becomes the error's reason.
  for (const QString& style : styles.names) {
    if (style != u"fsBold" && style != u"fsItalic" && style != u"fsUnderline" &&
        style != u"fsStrikeOut") {
      ThrowInvalidPropertyValue(name, style.toStdString());
    }
  }
  widget.setFont(font);
}

void SetColor(QWidget& widget, const QString& name, const Identifier& color) {
  const std::optional<TColor> id = ColorFromName(color.name);
  if (!id) ThrowInvalidPropertyValue(name);
  QPalette palette = widget.palette();
  const QColor text = ColorOf(*id, palette);
  // Both roles take the colour: the one for window text and the one for text in edit fields.
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget.setPalette(palette);
}

}  // namespace

bool IsStoredFontProperty(const QString& name) {
  return name.startsWith(u"Font.");
}

void SetStoredFontProperty(QWidget& widget, const QString& name, const StoredValue& value) {
  if (name == u"Font.Name") {
    QFont font = widget.font();
    font.setFamily(StoredAs<QString>(name, value));
    widget.setFont(font);
  } else if (name == u"Font.Height") {
    SetHeight(widget, name, StoredAs<std::int64_t>(name, value));
  } else if (name == u"Font.Style") {
    SetStyle(widget, name, StoredAs<IdentifierSet>(name, value));
  } else if (name == u"Font.Color") {
    SetColor(widget, name, StoredAs<Identifier>(name, value));
  } else if (name == u"Font.Charset") {
    // Only the form of the name is checked, as in RUSSIAN_CHARSET; nothing is applied.
    if (!StoredAs<Identifier>(name, value).name.endsWith(u"_CHARSET")) {
      ThrowInvalidPropertyValue(name);
    }
  } else {
    ThrowNoSuchProperty(name);
  }
}

}  // namespace race
