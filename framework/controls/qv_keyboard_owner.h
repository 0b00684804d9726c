// The soft keypad's owner: one current QVKeyboardOwner, made on first use by
// the installed factory, holds a portrait and a landscape keypad and shows
// the one for the present orientation as a top-level window. The standard
// owner also asks the application frame to move its module windows out of
// the keypad's way.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class PegThing;
class QVKeypad;

class QVKeyboardOwner;

class QVKeyboardInstance {
 public:
  class Factory {
   public:
    virtual ~Factory() = default;
    virtual QVKeyboardOwner* CreateOwner() = 0;
    virtual PegRect GetPortraitArea() = 0;
    virtual PegRect GetAreaAboveKeypad() = 0;
    virtual PegRect GetLandscapeArea() = 0;
  };
  virtual ~QVKeyboardInstance() = default;
};

class QVKeyboardOwner : public QVKeyboardInstance {
 public:
  QVKeyboardOwner(const PegRect& portraitArea, const PegRect& landscapeArea);
  ~QVKeyboardOwner() override;

  virtual int IsShown();
  virtual void Show(bool redraw);
  virtual void Hide();
  virtual void Toggle();

  // The keypad for the present orientation.
  QVKeypad* Current() const;
  QVKeypad*& Slot(bool portrait) { return portrait ? portrait_ : landscape_; }

 private:
  QVKeypad* portrait_ = nullptr;
  QVKeypad* landscape_ = nullptr;
};

class QVStandardKeyboardOwner : public QVKeyboardOwner {
 public:
  using QVKeyboardOwner::QVKeyboardOwner;
  void Show(bool redraw) override;
  void Hide() override;
  static void InstallFactory();
};

void InstallKeyboardFactory(QVKeyboardInstance::Factory* factory);
void DeleteKeyboardFactory();
void DeleteKeyboardOwner();
QVKeyboardInstance::Factory* GetKeyboardFactory();
// The current owner (null before first use); the functions below make the
// factory and the owner on first use unless said otherwise.
QVKeyboardOwner* GetKeyboardOwner();

int IsSoftKeyboardShown();
void ShowSoftKeyboard();
// Only when an owner exists.
void HideSoftKeyboard();
void ToggleSoftKeyboard();
QVKeypad* GetCurrentKeypad();
QVKeypad* GetKeypad(bool portrait);
PegRect GetKeypadArea();
PegRect GetAreaAboveKeypad();
void SetKeypadMarker(int mode);
void ShowKeypadMarked(int mode);
void HideKeypadMarked(int mode);
void ToggleKeypadMarked(int mode);
void OnKeypadDestroyed(QVKeypad* keypad);
void UseSingleKeypad(QVKeypad* keypad);
