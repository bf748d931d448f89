// Where the scene goes on the canvas. The scene is drawn at a scale s, whole or not (its pixel x
// covers device pixels round(s x) .. round(s (x + 1)) - 1, as the desktop draws it), and the
// canvas is sized in CSS pixels so that each of its pixels is one device pixel: lines stay sharp
// and even at any devicePixelRatio, with no smoothing in between.
// Where the scene at a legible size is wider than the page (a phone, a narrow window), it is cut
// into strips shown one under the other like lines of text, each a little longer than its share,
// so that whatever lies at a cut (a label, "Stop", kovra's name) shows whole in one of them.

export const sceneLayout = (() => {
  const kSceneWidth = 1000;
  const kSceneHeight = 200;
  // Scene pixels shown both at the end of a strip and at the start of the next: more than the
  // widest text that moves (kovra's name) or sits at a cut (a ruler label, "Go").
  const kOverlap = 60;
  // Scene pixels between two strips.
  const kGap = 8;
  const kMaxStrips = 3;
  // The scene's smallest texts, the ruler's labels, are 15 pixels tall at scale 1; no text of
  // the page is to be less than 9 CSS pixels tall.
  const kSmallestTextRows = 15;
  const kMinTextCss = 9;
  const kMinCssPerPixel = kMinTextCss / kSmallestTextRows;
  // How much a strip more weighs against a size further from the design's (one CSS pixel for
  // each scene pixel), in log units: a second strip is worth a size 28% nearer.
  const kStripWeight = 0.25;

  // The device pixel where scene pixel `units` starts at `scale`, and the scene pixel that a
  // device pixel belongs to: the scene's own rounding rule.
  function dev(units, scale) {
    return Math.floor(units * scale + 0.5);
  }
  function unitOf(device, scale) {
    let unit = Math.ceil((device + 0.5) / scale) - 1;
    while (dev(unit + 1, scale) <= device)
      ++unit;
    while (dev(unit, scale) > device)
      --unit;
    return unit;
  }
  // A device coordinate (fractional) as a fractional scene coordinate whose whole part is the
  // scene pixel the device pixel belongs to.
  function sceneOf(device, scale) {
    const unit = unitOf(Math.floor(device), scale);
    const start = dev(unit, scale);
    return unit + (device - start) / (dev(unit + 1, scale) - start);
  }

  function stripsOf(count) {
    const width = count === 1 ? kSceneWidth : Math.ceil((kSceneWidth + (count - 1) * kOverlap) / count);
    return Array.from({ length: count }, (_, index) => ({
      offset: count === 1 ? 0 : Math.round(index * (kSceneWidth - width) / (count - 1)),
      width,
    }));
  }

  function describe(strips, scale, cssPerPixel, exact) {
    const width = strips[0].width;
    const height = strips.length * kSceneHeight + (strips.length - 1) * kGap;
    // The canvas's backing store in device pixels: the widest strip, and each strip one pitch
    // below the one before.
    const canvasWidth = Math.max(...strips.map((strip) => dev(strip.offset + strip.width, scale) - dev(strip.offset, scale)));
    const canvasHeight = (strips.length - 1) * dev(kSceneHeight + kGap, scale) + dev(kSceneHeight, scale);
    return {
      strips, scale, cssPerPixel, exact,
      // The canvas: its backing store in device pixels, its size in CSS pixels (one device pixel
      // each, on an exact layout).
      canvasWidth, canvasHeight,
      cssWidth: exact ? canvasWidth * cssPerPixel / scale : width * cssPerPixel,
      cssHeight: exact ? canvasHeight * cssPerPixel / scale : height * cssPerPixel,
      cost: Math.abs(Math.log(cssPerPixel)) + kStripWeight * (strips.length - 1),
    };
  }

  // The scales worth trying for `count` strips of one width: every whole one, the desktop's size
  // itself (the ratio, one CSS pixel to each scene pixel), the largest that fits the width and,
  // for the scene in one strip (a wide, low window), the largest that fits the height, where
  // these lie within 1..maxScale.
  function scalesFor(count, width, available, room, ratio, maxScale) {
    const scales = new Set();
    for (let scale = 1; scale <= maxScale; ++scale)
      scales.add(scale);
    const fitting = [ratio, Math.floor(available * ratio / width * 1000) / 1000];
    if (count === 1 && room > 0) {
      let scale = Math.floor(room * ratio / kSceneHeight * 1000) / 1000;
      // round(s x) may round up: step down to a scale whose last row lies inside.
      while (scale > 1 && dev(kSceneHeight, scale) > room * ratio)
        scale = Math.round(scale * 1000 - 1) / 1000;
      fitting.push(scale);
    }
    for (const scale of fitting) {
      if (scale >= 1 && scale <= maxScale)
        scales.add(scale);
    }
    return [...scales];
  }

  // The layout for `available` CSS pixels of width and `room` of height, at `ratio` device
  // pixels per CSS pixel, with scales 1..maxScale: of the exact layouts whose texts are legible,
  // those that fit the height first, then the nearest to the design's size with the fewest
  // strips. Only where no exact layout fits the width is the canvas scaled by the browser.
  function choose({ available, room, ratio, maxScale }) {
    let best = null;
    const better = (a, b) => {
      const aFits = a.cssHeight <= room;
      const bFits = b.cssHeight <= room;
      if (aFits !== bFits)
        return aFits;
      return aFits ? a.cost < b.cost : a.cssHeight < b.cssHeight;
    };
    for (let count = 1; count <= kMaxStrips; ++count) {
      const strips = stripsOf(count);
      for (const scale of scalesFor(count, strips[0].width, available, room, ratio, maxScale)) {
        const cssPerPixel = scale / ratio;
        if (cssPerPixel < kMinCssPerPixel)
          continue;
        const candidate = describe(strips, scale, cssPerPixel, true);
        if (candidate.cssWidth > available)
          continue;
        if (best === null || better(candidate, best))
          best = candidate;
      }
    }
    if (best !== null)
      return best;
    // Narrower than any exact layout: the fewest strips that keep the texts legible (or the most
    // there are), at the largest size that fits up to the design's, drawn at the next whole scale.
    for (let count = 1; ; ++count) {
      const strips = stripsOf(count);
      const cssPerPixel = Math.min(available / strips[0].width, 1);
      if (cssPerPixel >= kMinCssPerPixel || count === kMaxStrips) {
        const scale = Math.min(maxScale, Math.max(1, Math.ceil(cssPerPixel * ratio)));
        return describe(strips, scale, Math.max(cssPerPixel, 0.01), false);
      }
    }
  }

  // The scene point (fractional scene pixels) under a point of the canvas in its own pixels, or
  // null between strips or outside.
  function scenePoint(layout, canvasX, canvasY) {
    const pitch = dev(kSceneHeight + kGap, layout.scale);
    const index = Math.floor(canvasY / pitch);
    if (index < 0 || index >= layout.strips.length)
      return null;
    const strip = layout.strips[index];
    const x = sceneOf(canvasX + dev(strip.offset, layout.scale), layout.scale) - strip.offset;
    const y = sceneOf(canvasY - index * pitch, layout.scale);
    if (x < 0 || x >= strip.width || y >= kSceneHeight)
      return null;
    return { x: strip.offset + x, y };
  }

  // The canvas pixel (of its own) where the first strip that shows scene pixel (x, y) has it.
  function canvasPoint(layout, x, y) {
    const index = layout.strips.findIndex((strip) => x >= strip.offset && x < strip.offset + strip.width);
    if (index < 0 || y < 0 || y >= kSceneHeight)
      return null;
    const pitch = dev(kSceneHeight + kGap, layout.scale);
    const offset = layout.strips[index].offset;
    return { x: dev(x, layout.scale) - dev(offset, layout.scale), y: index * pitch + dev(y, layout.scale) };
  }

  // Rows firstRow..lastRow of the scene's image (at the layout's scale) into every strip.
  function paintRows(context, image, layout, firstRow, lastRow) {
    const pitch = dev(kSceneHeight + kGap, layout.scale);
    layout.strips.forEach((strip, index) => {
      const left = dev(strip.offset, layout.scale);
      context.putImageData(image, -left, index * pitch,
        left, firstRow, dev(strip.offset + strip.width, layout.scale) - left, lastRow - firstRow + 1);
    });
  }

  // The rows between strips, in the page's own background.
  function paintGaps(context, layout, colour) {
    const pitch = dev(kSceneHeight + kGap, layout.scale);
    const gap = pitch - dev(kSceneHeight, layout.scale);
    context.fillStyle = colour;
    for (let index = 1; index < layout.strips.length; ++index)
      context.fillRect(0, index * pitch - gap, layout.canvasWidth, gap);
  }

  return { choose, scenePoint, canvasPoint, paintRows, paintGaps, dev, unitOf, kSceneWidth, kSceneHeight, kMinTextCss };
})();
