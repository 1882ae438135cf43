import Kit

// The frame for a picture from an address.
Icon { radius: width / 2; cover: true }
