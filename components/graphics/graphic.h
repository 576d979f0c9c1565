#pragma once
// A graphic that a picture box can hold, and the registry of graphic classes by which a
// stored picture names its class.
//
// A stored picture is its class name followed by the graphic's own stream; the registry
// turns the name back into a graphic ("TJPEGImage" → a new TJPEGImage). Registering is done
// once at start-up; a name that nobody registered leaves the picture empty.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDataStream;
class QPainter;

namespace race {

class TGraphic {
 public:
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;

  // Reads the graphic's own stream from `stream`, which is set to little-endian. Throws
  // Exception when the stream ends early, or the graphic's own error for bad contents.
  virtual void LoadFromStream(QDataStream& stream) = 0;

  // Draws the graphic into `rect` of `canvas`. May do deferred work and throw its error.
  virtual void Draw(QPainter& canvas, const QRect& rect) = 0;
};

struct TGraphicClass {
  QString class_name;      // "TJPEGImage"
  QStringList extensions;  // {"jpeg", "jpg"}
  QString description;     // "JPEG Image File"
  std::function<std::unique_ptr<TGraphic>()> create;
};

// Registers `graphic_class`, replacing a class registered under the same name.
void RegisterPictureClass(TGraphicClass graphic_class);

// Forgets the class of that name; an unknown name does nothing.
void UnregisterPictureClass(const QString& class_name);

// The class registered under exactly `class_name`, or nullptr.
const TGraphicClass* FindPictureClass(const QString& class_name);

}  // namespace race
