.pragma library

// The items under root (visual children, at any depth) that have this property; delegates of a repeater are
// visual children only, which findChild's object tree does not reach.
function itemsWith(root, property) {
	const found = []
	const walk = item => {
		for (let i = 0; i < item.children.length; ++i) {
			const child = item.children[i]
			if (child[property] !== undefined)
				found.push(child)
			walk(child)
		}
	}
	if (root)
		walk(root)
	return found
}
