// Mouse and finger events become one touch each; minimise and restore become suspend and resume.
#include "platform/backends/sdl/window/input_translator.h"

namespace lm {

std::string keyName(SDL_Keycode key) {
  // SDL's letter key codes run in sequence from a to z, so the offset picks the letter: SDLK_a + 2
  // gives "c". Shift does not alter the key code, so the name stays lower case.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_SPACE: return "space";
    case SDLK_F11: return "f11";
    case SDLK_TAB: return "tab";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_1: case SDLK_KP_1: return "1";
    case SDLK_2: case SDLK_KP_2: return "2";
    case SDLK_3: case SDLK_KP_3: return "3";
    case SDLK_4: case SDLK_KP_4: return "4";
    // Keyboards with their own keys for accented letters (French, for one) type the base letter.
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return "e";  // è é ê ë
    case 0xE7: return "c";                                   // ç
    // An empty name makes translate drop the event.
    default: return {};
  }
}

TouchEvent InputTranslator::touchAt(TouchPhase phase, const Letterbox& lb, double px, double py, int id) {
  return touchEventAt(phase, lb.toContent({px, py}), id);
}

// Turns one event into at most one input; nullopt means there is nothing to pass on. The answer
// depends on the button, fingers and suspension remembered from earlier events, so events must
// come in the order SDL delivers them, each once.
std::optional<HostInput> InputTranslator::translate(const SDL_Event& e, const Letterbox& lb, double rx, double ry,
                                                    int outW, int outH) {
  HostInput in;
  switch (e.type) {
    case SDL_QUIT:
      in.kind = HostInput::Kind::Quit;
      return in;
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background and being minimised share this flag, so if both are reported only
      // the first yields a Suspend, and likewise a single Resume follows.
      if (suspended_) return std::nullopt;
      suspended_ = true;
      in.kind = HostInput::Kind::Suspend;
      return in;
    case SDL_APP_DIDENTERFOREGROUND:
      if (!suspended_) return std::nullopt;
      suspended_ = false;
      in.kind = HostInput::Kind::Resume;
      return in;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          if (suspended_) return std::nullopt;
          suspended_ = true;
          in.kind = HostInput::Kind::Suspend;
          return in;
        case SDL_WINDOWEVENT_RESTORED:
          // Restoring from maximised also reports this; only a minimised window resumes.
          if (!suspended_) return std::nullopt;
          suspended_ = false;
          in.kind = HostInput::Kind::Resume;
          return in;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          in.kind = HostInput::Kind::Resized;
          return in;
        case SDL_WINDOWEVENT_MOVED:
          in.kind = HostInput::Kind::Moved;
          return in;
        case SDL_WINDOWEVENT_LEAVE:
          in.kind = HostInput::Kind::Hover;  // no pointer: nothing is hovered
          return in;
        default: return std::nullopt;
      }
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse, marked SDL_TOUCH_MOUSEID. The finger cases below
      // handle it already, so letting it through would make two touches of one.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) return std::nullopt;
      mouseDown_ = true;
      in.kind = HostInput::Kind::Touch;
      // Mouse positions are in window units: with rx = 2, x = 100 becomes output pixel 200 before
      // the letterbox maps it to content.
      in.touch = touchAt(TouchPhase::Began, lb, e.button.x * rx, e.button.y * ry, 0);
      return in;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // The same motion is a hover or a drag depending on whether a left press was accepted before
      // it.
      if (!mouseDown_) {
        in.kind = HostInput::Kind::Hover;
        in.pointer = lb.toContent({e.motion.x * rx, e.motion.y * ry});
        return in;
      }
      in.kind = HostInput::Kind::Touch;
      in.touch = touchAt(TouchPhase::Moved, lb, e.motion.x * rx, e.motion.y * ry, 0);
      return in;
    case SDL_MOUSEBUTTONUP:
      // A release without an accepted press is dropped, so an Ended from the mouse always has its
      // Began.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return std::nullopt;
      mouseDown_ = false;
      in.kind = HostInput::Kind::Touch;
      in.touch = touchAt(TouchPhase::Ended, lb, e.button.x * rx, e.button.y * ry, 0);
      return in;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // Touchpads send fractions of a notch; "natural" scrolling comes flipped.
      double notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // A purely sideways scroll has no vertical part and ends here.
      if (notches == 0) return std::nullopt;
      in.kind = HostInput::Kind::Wheel;
      in.pointer = lb.toContent({e.wheel.mouseX * rx, e.wheel.mouseY * ry});
      // Half a notch from a touchpad gives 0.5 * 48 = 24 content units.
      in.wheelY = notches * kWheelNotch;
      return in;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      if (phase == TouchPhase::Began) {
        // A second down for a finger still held would begin the same touch twice.
        if (it != fingers_.end()) return std::nullopt;
        // Ids count up and are not handed out again: a finger that lifts and lands once more gets
        // a new one.
        it = fingers_.emplace(e.tfinger.fingerId, nextFinger_++).first;
      } else if (it == fingers_.end()) {
        // A move or lift of a finger whose down was not seen has no touch id, so it is ignored.
        return std::nullopt;
      }
      in.kind = HostInput::Kind::Touch;
      // Finger positions are fractions of the window, so they scale by the output size and not by
      // rx and ry: 0.5 across a width of 1920 is pixel 960.
      in.touch = touchAt(phase, lb, e.tfinger.x * outW, e.tfinger.y * outH, it->second);
      // Erased only now, because the touch above still read its id through the iterator.
      if (phase == TouchPhase::Ended) fingers_.erase(it);
      return in;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key gives one down and one up, without the repeats between.
      if (e.key.repeat) return std::nullopt;
      std::string name = keyName(e.key.keysym.sym);
      if (name.empty()) return std::nullopt;
      // keyName sees only the key and not its modifiers, so Shift+Tab gets its own name here.
      if (name == "tab" && (e.key.keysym.mod & KMOD_SHIFT)) name = "backtab";
      in.kind = HostInput::Kind::Key;
      in.key.name = std::move(name);
      in.key.down = e.type == SDL_KEYDOWN;
      return in;
    }
    default: return std::nullopt;
  }
}

}  // namespace lm
