// Keyboard play on the scene's canvas, and the state in words for screen readers. The canvas takes
// the focus from Tab and from a click; its keys reach the world as the clicks and drags they stand
// for (world/Keyboard.h), and the world answers with the same repaints. The live region says the
// state at once after the user's changes and, while the walker plays, at most once a second.
import { Focus, Key } from './tarvik-constants.js';

export const keyboardPlay = (() => {
  const kNotHandled = -1;
  const kStatePeriodMs = 1000;

  const kKeys = {
    ' ': Key.GoStop, Enter: Key.GoStop,
    '+': Key.Faster, '=': Key.Faster, '-': Key.Slower,
    ArrowUp: Key.Up, ArrowDown: Key.Down, ArrowLeft: Key.Left, ArrowRight: Key.Right,
    Home: Key.Home, End: Key.End,
  };

  // Ctrl, Alt and Meta leave a key to the browser.
  function keyOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey)
      return undefined;
    if (event.key === 'Tab')
      return event.shiftKey ? Key.PreviousItem : Key.NextItem;
    return kKeys[event.key];
  }

  // `carryOut` does what a Redraw asks of the page, as for the pointer.
  // The live region is the page's only one: the state after the user's changes, at most once a
  // second while the walker plays, and once, with the beans eaten and the mean, on Stop.
  function bind({ canvas, module, carryOut, stateRegion }) {
    const sentence = () => module.UTF8ToString(module._tarvik_state_sentence());
    let said = '';
    let saidState = '';
    let saidAt = -Infinity;
    let note = null;
    // A note said with the state (a function of the state's sentence) stays until the state changes.
    function say(byUser) {
      const now = performance.now();
      if (!byUser && now - saidAt < kStatePeriodMs)
        return;
      const state = sentence();
      if (!note && state === saidState)
        return;
      said = note ? note(state) : state;
      saidState = state;
      saidAt = now;
      note = null;
      stateRegion.textContent = said;
    }
    // Said with the state at once: `withState` makes the words of the state's sentence.
    function announce(withState) {
      note = withState;
      say(true);
    }

    // How the focus came: the Tab key before it, or a press on the canvas.
    let tabbing = null;
    let pressed = false;
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Tab')
        tabbing = event.shiftKey ? Focus.ByBacktab : Focus.ByTab;
    }, true);
    document.addEventListener('keyup', () => { tabbing = null; }, true);

    canvas.addEventListener('focus', () => {
      const entry = pressed ? Focus.ByPointer : (tabbing ?? Focus.Returned);
      pressed = false;
      carryOut(module._tarvik_focus(entry));
    });
    // Focus gone elsewhere in the page is gone for good; a window that only went to the back
    // shows the mark again when it comes back.
    canvas.addEventListener('blur', () => carryOut(module._tarvik_blur(document.hasFocus() ? 1 : 0)));

    canvas.addEventListener('keydown', (event) => {
      const key = keyOf(event);
      if (key === undefined)
        return;
      const redraw = module._tarvik_key(key, event.shiftKey ? 1 : 0, event.repeat ? 1 : 0);
      if (redraw === kNotHandled)
        return; // Tab past the last item, Shift+Tab before the first: the browser moves on
      event.preventDefault(); // no scrolling, no leaving
      carryOut(redraw);
      say(true);
    });

    // The page's own pointer handlers came first: the world has changed by now.
    canvas.addEventListener('mousedown', () => { pressed = true; say(true); });
    canvas.addEventListener('pointerdown', () => { pressed = true; say(true); });
    canvas.addEventListener('pointermove', () => say(true));
    canvas.addEventListener('pointerup', () => { pressed = false; say(true); });
    // Whatever else changed it (the walker, a table loaded): at most once a second.
    setInterval(() => say(false), kStatePeriodMs / 4);
    say(true);

    return {
      picked: () => module._tarvik_picked(),
      showsMark: () => module._tarvik_shows_mark() !== 0,
      said: () => said,
      announce,
    };
  }

  return { bind };
})();
