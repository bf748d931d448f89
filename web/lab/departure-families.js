// Departures from the nearer bean come in families: neighbouring pairs that share one bean and
// leave the midpoint the same way by about as much (beans 0 and 290 to 310, say). Each family is
// one line of the list, led by its largest departure.

const kFields = 6;
// A family's members leave the midpoint by as much as its lead, less at most this part of it (or
// one position, where that is more): a whole row of pairs shares a bean, but not one reason.
const kFamilySpread = 0.05;

function departureAt(fields, savings, index) {
  const [a, b, threshold, midpoint, first, last] = fields.subarray(index * kFields, (index + 1) * kFields);
  return { a, b, threshold, midpoint, first, last, saved: savings[index], index };
}

// The families of the worker's list (six fields a departure: a, b, threshold, midpoint, first and
// last walker; and the steps saved), in the list's order, largest departures first. A family is
// the longest run of neighbours of its first departure not yet in a family, along b with a fixed
// or along a with b fixed, all leaving the midpoint on the same side by about as much.
export function departureFamilies(fields, savings, positions) {
  const count = savings.length;
  // Each pair's place in the list, plus one (0: not a departure).
  const placeOf = new Int32Array(positions * positions);
  for (let i = 0; i < count; ++i)
    placeOf[fields[i * kFields] * positions + fields[i * kFields + 1]] = i + 1;
  const taken = new Uint8Array(count);
  const side = (i) => Math.sign(fields[i * kFields + 2] - fields[i * kFields + 3]);
  const size = (i) => Math.abs(fields[i * kFields + 2] - fields[i * kFields + 3]);
  const families = [];

  const run = (seed, da, db) => {
    const { a, b } = departureAt(fields, savings, seed);
    const least = size(seed) - Math.max(1, Math.round(size(seed) * kFamilySpread));
    const members = [seed];
    for (const direction of [-1, 1]) {
      for (let k = 1; ; ++k) {
        const na = a + direction * da * k;
        const nb = b + direction * db * k;
        if (na < 0 || nb < 0 || na >= positions || nb >= positions)
          break;
        const place = placeOf[na * positions + nb] - 1;
        if (place < 0 || taken[place] || side(place) !== side(seed) || size(place) < least)
          break;
        members.push(place);
      }
    }
    return members;
  };

  for (let seed = 0; seed < count; ++seed) {
    if (taken[seed])
      continue;
    const alongB = run(seed, 0, 1);
    const alongA = run(seed, 1, 0);
    const members = alongA.length > alongB.length ? alongA : alongB;
    const lead = departureAt(fields, savings, seed);
    const family = {
      lead, count: members.length, right: lead.threshold > lead.midpoint,
      size: Math.abs(lead.threshold - lead.midpoint),
      a: [lead.a, lead.a], b: [lead.b, lead.b], saved: -Infinity,
    };
    for (const member of members) {
      taken[member] = 1;
      const departure = departureAt(fields, savings, member);
      family.a = [Math.min(family.a[0], departure.a), Math.max(family.a[1], departure.a)];
      family.b = [Math.min(family.b[0], departure.b), Math.max(family.b[1], departure.b)];
      family.saved = Math.max(family.saved, departure.saved);
    }
    families.push(family);
  }
  return families;
}

// "290" or "290–310".
export function rangeText([first, last]) {
  return first === last ? String(first) : `${first}–${last}`;
}
