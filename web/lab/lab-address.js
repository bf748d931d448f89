// The lab's state in the page's link: what each part puts in the address and takes from it.
// The page hands over the parameters it does not know itself (tarvik-page.js) and asks for these
// when it writes its link; each part registers a name with a reader and a taker. A value that a
// taker refuses, or a name no part knows, is noted on the console and left out.

export class LabAddress {
  constructor(page) {
    this.page = page;
    this.entries = new Map();
    page.labAddress = () => this.parameters();
  }

  // read(): the value to put in the link, or null for none (the default);
  // take(value): applies a value from a link, returning whether it was understood.
  register(name, read, take) {
    this.entries.set(name, { read, take });
  }

  parameters() {
    const found = [];
    for (const [name, entry] of this.entries) {
      const value = entry.read();
      if (value !== null && value !== undefined)
        found.push([name, String(value)]);
    }
    return found;
  }

  // The link's values, in the order the parts registered (the table before the race, say).
  takeFrom(parameters) {
    for (const [name, entry] of this.entries) {
      if (Object.hasOwn(parameters, name) && !entry.take(parameters[name]))
        console.info(`Tarvik: the parameter ${name}=${parameters[name]} is not understood and is left out.`);
    }
    for (const name of Object.keys(parameters)) {
      if (!this.entries.has(name))
        console.info(`Tarvik: the parameter ${name}=${parameters[name]} is not understood and is left out.`);
    }
  }

  changed() {
    if (this.page.refreshAddress)
      this.page.refreshAddress();
  }
}
