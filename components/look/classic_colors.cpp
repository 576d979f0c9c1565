/*
 * Maps the classic colour ids onto roles of a Qt palette, parses their spellings, and builds a
 * fixed grey palette. ColorOf resolves most ids against whatever palette it is given and returns
 * four of them as fixed RGB values, so only those four ignore the scheme. ColorFromName turns a
 * spelling back into an id, and ClassicPalette supplies a scheme whose roles give the classic
 * greys, black, white and navy.
 */
#include "components/look/classic_colors.h"

#include <array>
#include <utility>

namespace race {

QColor ColorOf(TColor id, const QPalette& scheme) {
  switch (id) {
    case TColor::clBtnFace:
      return scheme.color(QPalette::Button);
    case TColor::clBtnText:
      return scheme.color(QPalette::ButtonText);
    case TColor::clBtnHighlight:
      return scheme.color(QPalette::Light);
    case TColor::clBtnShadow:
      return scheme.color(QPalette::Dark);
    case TColor::cl3DLight:
      return scheme.color(QPalette::Midlight);
    case TColor::cl3DDkShadow:
      return scheme.color(QPalette::Shadow);
    case TColor::clWindow:
      return scheme.color(QPalette::Base);
    case TColor::clWindowText:
      return scheme.color(QPalette::Text);
    // clWindowFrame and cl3DDkShadow share the Shadow role, black in ClassicPalette.
    case TColor::clWindowFrame:
      return scheme.color(QPalette::Shadow);
    case TColor::clHighlight:
      return scheme.color(QPalette::Highlight);
    case TColor::clHighlightText:
      return scheme.color(QPalette::HighlightedText);
    case TColor::clGrayText:
      // Gray text comes from the Disabled group whatever group the scheme is currently in; in
      // ClassicPalette that is 128, 128, 128.
      return scheme.color(QPalette::Disabled, QPalette::Text);
    case TColor::clBlack:
      return QColor(0, 0, 0);
    case TColor::clGray:
      return QColor(128, 128, 128);
    case TColor::clSilver:
      return QColor(192, 192, 192);
    case TColor::clWhite:
      return QColor(255, 255, 255);
  }
  // Reached for an id that no case names; the default QColor is invalid.
  return {};
}

std::optional<TColor> ColorFromName(const QString& name) {
  static const std::array<std::pair<const char*, TColor>, 16> kNames = {{
      {"clBtnFace", TColor::clBtnFace},
      {"clBtnText", TColor::clBtnText},
      {"clBtnHighlight", TColor::clBtnHighlight},
      {"clBtnShadow", TColor::clBtnShadow},
      {"cl3DLight", TColor::cl3DLight},
      {"cl3DDkShadow", TColor::cl3DDkShadow},
      {"clWindow", TColor::clWindow},
      {"clWindowText", TColor::clWindowText},
      {"clWindowFrame", TColor::clWindowFrame},
      {"clHighlight", TColor::clHighlight},
      {"clHighlightText", TColor::clHighlightText},
      {"clGrayText", TColor::clGrayText},
      {"clBlack", TColor::clBlack},
      {"clGray", TColor::clGray},
      {"clSilver", TColor::clSilver},
      {"clWhite", TColor::clWhite},
  }};
  // A linear search over the 16 spellings; the match is exact and case-sensitive, so "clbtnface"
  // gives nullopt.
  for (const auto& [spelling, id] : kNames) {
    if (name == QLatin1String(spelling)) return id;
  }
  return std::nullopt;
}

QPalette ClassicPalette() {
  const QColor face(192, 192, 192);
  QPalette p(face);  // derives every role from the face, then the classic ones are set
  // All three groups get the same roles, so the colours stay the same while the window is
  // inactive; only the text roles differ for Disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, face);
    p.setColor(group, QPalette::Button, face);
    p.setColor(group, QPalette::Light, QColor(255, 255, 255));
    // Midlight equals the face, so cl3DLight draws as the face grey (192), not white.
    p.setColor(group, QPalette::Midlight, face);
    p.setColor(group, QPalette::Dark, QColor(128, 128, 128));
    p.setColor(group, QPalette::Mid, QColor(128, 128, 128));
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(group, QPalette::Base, QColor(255, 255, 255));
    p.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
    // Disabled text is 128, 128, 128, the same grey as Dark and Mid.
    const QColor text = group == QPalette::Disabled ? QColor(128, 128, 128) : QColor(0, 0, 0);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::ButtonText, text);
  }
  return p;
}

}  // namespace race
