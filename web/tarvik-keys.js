// Keyboard play on the scene's canvas, and the state in words for screen readers. The canvas takes
// the focus from Tab and from a click; its keys reach the world as the clicks and drags they stand
// for (world/Keyboard.h), and the world answers with the same repaints. The live region says the
// state at once after the user's changes and, while the walker plays, at most once a second.
'use strict';

window.tarvikKeys = (() => {
  const RedrawNone = 0;
  const kNotHandled = -1;
  const kStatePeriodMs = 1000;

  // The world's Key and FocusEntry values.
  const Key = {
    GoStop: 0, Faster: 1, Slower: 2, NextItem: 3, PreviousItem: 4,
    Up: 5, Down: 6, Left: 7, Right: 8, Home: 9, End: 10,
  };
  const Focus = { ByTab: 0, ByBacktab: 1, ByPointer: 2, Returned: 3 };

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
  function bind({ canvas, module, carryOut, stateRegion }) {
    const sentence = () => module.UTF8ToString(module._tarvik_state_sentence());
    let said = '';
    let saidAt = -Infinity;
    function say(byUser) {
      const now = performance.now();
      if (!byUser && now - saidAt < kStatePeriodMs)
        return;
      const text = sentence();
      if (text === said)
        return;
      said = text;
      saidAt = now;
      stateRegion.textContent = text;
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
    };
  }

  return { bind, RedrawNone };
})();
